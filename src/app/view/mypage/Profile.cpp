/*
 * Turns the name of a pressed button into a report to the screen: confirm sends the number of the
 * avatar on show as text, the others ask for another page or for going back.
 */
#include "app/view/mypage/Profile.h"

#include "app/consts/MypageView.h"

namespace zel {

Profile::Profile()
    : AvatarPage({NAME, QStringLiteral("nickTf"), QStringLiteral("prevCha"), QStringLiteral("nextCha"),
                  {QStringLiteral("changeNickBtn"), QStringLiteral("changePwBtn"), QStringLiteral("memOutBtn")}}) {
    m_confirmBtn->setVisible(false);
}

void Profile::onButtonNamed(const QString& name) {
    if (name == QLatin1String("confirmBtn")) {
        // Hidden before the report goes out, so the same choice can't be confirmed twice.
        m_confirmBtn->setVisible(false);
        report(MypageView::CHANGE_CHA, QString::number(avatar().number()), true);
    } else if (name == QLatin1String("changeNickBtn")) report(MypageView::EVENT_GO_CHANGE_NICK);
    else if (name == QLatin1String("changePwBtn")) report(MypageView::EVENT_GO_CHANGE_PW);
    else if (name == QLatin1String("memOutBtn")) report(MypageView::EVENT_GO_MEMBER_OUT);
    else if (name == QLatin1String("prevBtn")) report(MypageView::EVENT_GO_PREV);
}

} // namespace zel
