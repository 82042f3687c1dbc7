/*
 * Turns menu choices into notifications sent through the app facade, or into pages opened in the
 * system browser. The study button runs through goStudy, which checks for a lesson and then opens
 * the study-type choice, refuses, or calls startStudy. These decisions read the shared ZelCtrl
 * state, and logging out or starting a study also writes to it before the notification goes out.
 */
#include "app/control/MenuControl.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/InfoRequestData.h"
#include "app/model/vo/StudyRequestData.h"
#include "runtime/services/Browser.h"

namespace zel {

// Defined only in this source file, so other files see an incomplete type and cannot make the
// argument the public constructor asks for.
struct MenuControl::Token {};

MenuControl::MenuControl(const Token&) {}

MenuControl& MenuControl::gi() {
    static MenuControl instance{Token{}};
    return instance;
}

namespace {
void send(const QString& name, std::any body = {}) {
    ZelFacade::gi().sendNotification(name, std::move(body));
}

void popup(const QString& code) {
    send(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::gi().getMsg(code)));
}

InfoRequestData rankTodayAll() {
    return InfoRequestData(InfoRequestData::RANK_TODAY_ALL);
}
} // namespace

void MenuControl::goFront() { send(ZelCMD::START_FRONT); }
void MenuControl::goLibrary() { send(ZelCMD::START_LIBRARY); }
void MenuControl::goStudyInfo() { send(ZelCMD::START_STUDYINFO); }
void MenuControl::goInfo() { send(ZelCMD::START_STUDYINFO); }
void MenuControl::goInfoRank() { send(ZelCMD::START_STUDYINFO, rankTodayAll()); }
void MenuControl::goRank() { send(ZelCMD::START_RANK, rankTodayAll()); }
// My page is for members: a guest is asked to sign up instead (OK leads to the sign-up pages).
void MenuControl::goMyPage() {
    if (ZelCtrl::gi().isGuest) {
        send(BaseView::POPUP_OPEN, PopupData(PopupData::GO_JOIN, PopupMsg::gi().getMsg(PopupMsg::PLZ_JOIN_GUEST), true));
        return;
    }
    send(ZelCMD::START_MYPAGE);
}
void MenuControl::goCommunity() { send(ZelCMD::START_COMMUNITY); }

void MenuControl::goLogout() {
    // Set before the send, so that the flag already stands when START_USER is handled.
    ZelCtrl::gi().isLogouting = true;
    send(ZelCMD::START_USER);
}

void MenuControl::goHome() { rt::Browser::instance().openUrl(UrlList::ZEL_SITE); }
void MenuControl::goNotice() { rt::Browser::instance().openUrl(UrlList::ZEL_SITE_NOTICE); }
void MenuControl::openSetting() { send(BaseView::MAKE_SETTING); }

bool MenuControl::isPossibleStudy(bool fromMain) {
    // With fromMain left false the lesson is not looked at, and the answer is true even when
    // lessonIdx is empty.
    if (fromMain && ZelCtrl::gi().lessonIdx.isEmpty()) {
        popup(PopupMsg::PLZ_GO_LESSON);
        return false;
    }
    return true;
}

void MenuControl::goStudy() {
    if (!isPossibleStudy(true)) return;
    ZelCtrl& ctrl = ZelCtrl::gi();
    // Has to come before the readiness test: in the other order, easy mode could still open the
    // study-type choice.
    if (ctrl.isEasyMode) ctrl.setMasterStudyReady(false);
    if (ctrl.isMasterStudyReady()) {
        send(BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP);
    } else if (ctrl.isImpossibleDstudy()) {
        popup(PopupMsg::LESSON_WAIT_NOW);
    } else {
        startStudy();
    }
}

void MenuControl::startStudy(bool isLong) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.isSL = isLong;
    StudyRequestData request;
    // Both flags are needed for a long-term request. With isGatherLstudy off, startStudy(true)
    // still sets isSL but asks for the current lesson in the else branch.
    if (ctrl.isGatherLstudy && isLong) {
        // The notice does not hold the study back: START_STUDY is sent right after it.
        if (ctrl.isLstudyPopup) popup(PopupMsg::LSTUDY_NOTICE);
        request.setMasterStudy();
    } else {
        request.setDefaultStudy(ctrl.lessonIdx);
    }
    send(ZelCMD::START_STUDY, request);
}

} // namespace zel
