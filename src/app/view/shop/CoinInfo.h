#pragma once

#include "app/view/kit/SymbolView.h"

#include <QJsonArray>
#include <QList>
#include <memory>

namespace rt {
class MovieClip;
class Sprite;
class TextField;
class TouchScroller;
}

namespace zel {

class CoinInfoRow;

// The shop's side window of the coin history: the service's achievement rate as a gauge with its
// percentage, and the history's entries as a scrolling list, newest as the service orders them. It
// asks for the history once, when it opens; until the answer arrives it shows its drawing's own
// empty gauge and no list. The help button asks the shop for the service's explanation.
class CoinInfo : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("CoinInfo");
    static constexpr double GAUGE_WIDTH = 503;

    CoinInfo();
    ~CoinInfo() override;

    // The history list: the rate as decimal text first, then the entries. Replaces what is on show.
    void makeRows(const QJsonArray& list);
    void dispose() override;

    // The bar's drawn width (rate / 100 of the full gauge, not capped).
    double gaugeWidth() const;
    const QList<std::shared_ptr<CoinInfoRow>>& rows() const { return m_rows; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

private:
    void setScroll();
    void setGauge(double rate);
    void clearRows();
    void onClose();
    void onHelp();

    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<rt::DisplayObject> m_qBtn;
    std::shared_ptr<rt::DisplayObject> m_gaugeMc;
    std::shared_ptr<rt::DisplayObject> m_gaugePer;
    std::shared_ptr<rt::TextField> m_gaugeTf;
    std::shared_ptr<rt::Sprite> m_panel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    QList<std::shared_ptr<CoinInfoRow>> m_rows;
};

} // namespace zel
