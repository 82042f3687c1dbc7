#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>

namespace rt {
class TextField;
}

namespace zel {

// The shop's message popup: a popup code of the service's popup table, or a text of its own (a
// reply message of the service). "SHOP_BUY" shows the purchase-done button, everything else the
// confirm button; both, and the close button, close it. It has no after-action.
class ShopPopup : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("ShopPopup");
    static constexpr int TEXT_SIZE = 26;
    static constexpr double TEXT_LETTER_SPACING = -1.5;

    ShopPopup();
    ~ShopPopup() override;

    void setData(const QString& codeOrText);
    void dispose() override;

    // The text a code or message shows: the service's text for the shop's own codes, else the
    // message itself; each "^" a line break.
    static QString textFor(const QString& codeOrText);

    const std::shared_ptr<rt::TextField>& tf() const { return m_tf; }

private:
    void onClose();

    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<rt::DisplayObject> m_submitBtn;
    std::shared_ptr<rt::DisplayObject> m_payOkBtn;
};

} // namespace zel
