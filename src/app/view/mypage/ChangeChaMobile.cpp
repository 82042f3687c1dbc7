/*
 * Names the chooser's parts for AvatarPage and turns confirm and back into my-page events.
 */
#include "app/view/mypage/ChangeChaMobile.h"

#include "app/consts/MypageView.h"

namespace zel {

ChangeChaMobile::ChangeChaMobile()
    : AvatarPage({NAME, QStringLiteral("nickNameTf"), QStringLiteral("prevChaBtn"), QStringLiteral("nextChaBtn"), {}}) {}

void ChangeChaMobile::onButtonNamed(const QString& name) {
    if (name == QLatin1String("confirmBtn")) {
        // Sent first, as text (12 goes as "12"), because report() does nothing once the page is
        // disposed.
        report(MypageView::CHANGE_CHA, QString::number(avatar().number()), true);
        report(MypageView::EVENT_GO_PREV);
    } else if (name == QLatin1String("prevBtn")) report(MypageView::EVENT_GO_PREV);
}

} // namespace zel
