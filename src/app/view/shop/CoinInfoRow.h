#pragma once

#include "app/view/kit/SymbolView.h"

#include <QJsonObject>

namespace rt {
class TextField;
}

namespace zel {

// One line of the coin history: date, coins and memo as the service wrote them, on a shaded band
// when asked (the list alternates bands from its top).
class CoinInfoRow : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("CoinInfoRow");
    static constexpr int TEXT_SIZE = 26;
    static constexpr double TEXT_LETTER_SPACING = -1;

    CoinInfoRow();
    ~CoinInfoRow() override;

    // `entry` holds "RegDt", "CoinUseNm" and "CoinHisNm".
    void setData(const QJsonObject& entry, bool isShaded = false);

    bool isShaded() const;
    const std::shared_ptr<rt::TextField>& dateTf() const { return m_dateTf; }
    const std::shared_ptr<rt::TextField>& coinTf() const { return m_coinTf; }
    const std::shared_ptr<rt::TextField>& memoTf() const { return m_memoTf; }

private:
    std::shared_ptr<rt::DisplayObject> m_bg;
    std::shared_ptr<rt::TextField> m_dateTf;
    std::shared_ptr<rt::TextField> m_coinTf;
    std::shared_ptr<rt::TextField> m_memoTf;
};

} // namespace zel
