/*
 * Carries what the avatar pages share. The constructor finds the parts by the names in Parts,
 * shows the stored avatar and ties every button to onButton. That handler browses by itself for
 * the two arrows and hands any other name to the derived page's onButtonNamed, which can answer
 * through report().
 */
#include "app/view/mypage/AvatarPage.h"

#include "app/consts/MypageView.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

AvatarPage::AvatarPage(const Parts& parts)
    : SymbolView(parts.symbol), m_avatar(part<rt::MovieClip>(QStringLiteral("chaMc"))), m_prevName(parts.prevCha),
      m_nextName(parts.nextCha) {
    sectionName = parts.symbol;
    m_nickTf = part<rt::TextField>(parts.nickField);
    m_emailTf = part<rt::TextField>(QStringLiteral("emailTf"));
    m_confirmBtn = part(QStringLiteral("confirmBtn"));
    // show() also writes back, so a stored number past the clip's frames is replaced by 1 in
    // ZelCtrl as soon as the page opens.
    m_avatar.show(ZelCtrl::gi().avatarType);
    QStringList names{parts.prevCha, parts.nextCha, QStringLiteral("confirmBtn"), QStringLiteral("prevBtn")};
    names += parts.others;
    for (const QString& name : names) {
        auto button = part(name);
        button->addEventListener(rt::MouseEvent::CLICK, this, &AvatarPage::onButton);
        m_buttons.append(button);
    }
    m_nickTf->setMouseEnabled(false);
    m_emailTf->setMouseEnabled(false);
    showTexts();
    // A special avatar cannot be browsed away from here.
    if (m_avatar.isSpecial()) {
        part(parts.prevCha)->setVisible(false);
        part(parts.nextCha)->setVisible(false);
    }
}

void AvatarPage::showTexts() {
    if (isDisposed()) return;
    m_nickTf->setText(ZelCtrl::gi().nickName);
    m_emailTf->setText(ZelCtrl::gi().email);
}

void AvatarPage::onButton(rt::Event& event) {
    if (isDisposed()) return;
    QString name;
    for (const auto& button : m_buttons)
        if (button.get() == event.currentTarget()) name = button->name();
    // A target that is not among m_buttons leaves the name empty and is ignored.
    if (name.isEmpty()) return;
    // Keeps the page alive to the end of the call, even if a listener drops its last other owner.
    const auto self = sharedAs<AvatarPage>();
    if (name == m_prevName || name == m_nextName) {
        m_confirmBtn->setVisible(true);
        if (name == m_prevName) m_avatar.previous();
        else m_avatar.next();
        return;
    }
    onButtonNamed(name);
}

// withData tells an event with an empty string as its data from one with no data at all.
void AvatarPage::report(const QString& eventName, const QString& data, bool withData) {
    if (isDisposed()) return;
    const auto self = sharedAs<AvatarPage>();
    korvane7::CustomEvent event(MypageView::EVENT, withData ? korvane7::CustomEventData(eventName, data)
                                                            : korvane7::CustomEventData(eventName));
    dispatchEvent(event);
}

void AvatarPage::dispose() {
    if (isDisposed()) return;
    for (const auto& button : m_buttons) button->removeEventListener(rt::MouseEvent::CLICK, this, &AvatarPage::onButton);
    m_buttons.clear();
    SymbolView::dispose();
}

} // namespace zel
