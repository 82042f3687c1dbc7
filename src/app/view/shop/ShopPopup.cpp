/*
 * Shows a message with one confirming button and disposes itself when a button is pressed. setData
 * turns the code or text into the shown message and picks the button, so it has to run before the
 * popup is of use.
 */
#include "app/view/shop/ShopPopup.h"

#include "app/consts/PopupMsg.h"
#include "app/model/module/TfAsister.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

ShopPopup::ShopPopup() : SymbolView(NAME) {
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_submitBtn = part(QStringLiteral("submitBtn"));
    m_payOkBtn = part(QStringLiteral("payOkBtn"));
    part(QStringLiteral("cancelBtn"))->setVisible(false);
    // Both confirming buttons stay hidden until setData picks one of them.
    m_submitBtn->setVisible(false);
    m_payOkBtn->setVisible(false);
    TfAsister::sizeAndLetterSpacing(*m_tf, TEXT_SIZE, TEXT_LETTER_SPACING);
    m_closeBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ShopPopup::onClose);
    m_submitBtn->addEventListener(rt::MouseEvent::CLICK, this, &ShopPopup::onClose);
    m_payOkBtn->addEventListener(rt::MouseEvent::CLICK, this, &ShopPopup::onClose);
}

ShopPopup::~ShopPopup() = default;

QString ShopPopup::textFor(const QString& codeOrText) {
    static const QStringList codes{PopupMsg::FAIL_EQUIP_ADMIN, PopupMsg::NOT_SAME_SEX, PopupMsg::Q_COININFO,
                                   PopupMsg::PLZ_MORE_COIN, PopupMsg::PLZ_MOBILE, PopupMsg::SHOP_BUY};
    // A code missing from this list is shown as it stands, so a new popup code has to be added
    // above to get its text looked up.
    QString text = codes.contains(codeOrText) ? PopupMsg::gi().getMsg(codeOrText) : codeOrText;
    text.replace(QLatin1Char('^'), QLatin1Char('\n'));
    return text;
}

void ShopPopup::setData(const QString& codeOrText) {
    m_tf->setText(textFor(codeOrText));
    // Compares the code passed in, not the text looked up for it.
    const bool isBought = codeOrText == PopupMsg::SHOP_BUY;
    m_payOkBtn->setVisible(isBought);
    m_submitBtn->setVisible(!isBought);
}

void ShopPopup::onClose() {
    dispose();
}

void ShopPopup::dispose() {
    if (isDisposed()) return;
    // The close button listens for the press and the other two for the click; each removal has to
    // name the same event type as its registration.
    m_closeBtn->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ShopPopup::onClose);
    m_submitBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ShopPopup::onClose);
    m_payOkBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ShopPopup::onClose);
    SymbolView::dispose();
}

} // namespace zel
