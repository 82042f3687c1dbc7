/*
 * Links the app's notifications to the root view and watches for idle study time. The constructor
 * makes the view, puts it on the document root and registers the handlers, which unpack a
 * notification's body and pass it to the view. A repeating timer compares the pointer's position
 * with the one kept from the tick before and sends the study clock a stop or a start. Key presses
 * restart that timer, so typing counts as activity while the pointer rests.
 */
#include "app/view/shell/BaseMediator.h"

#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/StudyView.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/StageInputKeyControl.h"
#include "app/model/module/LimitFunction.h"
#include "app/model/vo/MessageData.h"
#include "app/view/shell/IoErrorPanel.h"
#include "app/view/shell/Base.h"
#include "korvane7/system/Log.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/display/Stage.h"

namespace zel {

BaseMediator::BaseMediator(const std::shared_ptr<rt::DisplayObjectContainer>& root) : AppMediator(NAME), m_root(root) {
    korvane7::Log::mvc(NAME);
    m_base = Base::create();
    setViewComponent(m_base);
    if (root) root->addChild(m_base);
    // Comes last because the handlers take a reference to the view, so it must already exist.
    route();
}

BaseMediator::~BaseMediator() {
    offStutdyCheck();
}

void BaseMediator::route() {
    Base& base = *m_base; // lives as long as this mediator
    on(BaseView::POPUP_OPEN, [&base](const NoteReader& n) {
        if (const PopupData* data = n.record<PopupData>()) base.popupOn(*data);
    });
    on(BaseView::INTRO_OFF, &BaseMediator::introOff);
    // The view may arrive as any of three pointer types, tried in turn and handled alike; any
    // other body is logged and dropped.
    on(BaseView::ADD_SECTION, [&base](const NoteReader& n) {
        if (const auto* view = n.record<std::shared_ptr<korvane7::Section>>()) base.addSection(*view);
        else if (const auto* object = n.record<rt::DisplayObjectPtr>()) base.addSection(*object);
        else if (const auto* sprite = n.record<rt::SpritePtr>()) base.addSection(*sprite);
        else korvane7::Log::send(QStringLiteral("ADD_SECTION: the body is not a view"));
    });
    on(BaseView::MAKE_LOADING, [&base] { base.makeLoading(); });
    on(BaseView::REMOVE_LOADING, [&base] { base.removeLoading(); });
    on(BaseView::CHANGE_BG, [&base](const NoteReader& n) { base.changeBg(n.uintOr(BaseView::BG_DEFAULT)); });
    on(BaseView::MAKE_LEVEL_UP, [&base] { base.makeLevelUp(); });
    on(StudyView::RESET, [&base] { base.changeBg(BaseView::BG_DEFAULT); });
    on(BaseView::MAKE_LEFT_MENU, [&base](const NoteReader& n) { base.makeLeftMenu(n.uintOr(0)); });
    on(BaseView::REMOVE_LEFT_MENU, [&base] { base.removeLeftMenu(); });
    on(BaseView::MAKE_GNB_MENU, [&base] { base.makeGnbMenu(); });
    on(BaseView::REMOVE_GNB_MENU, [&base] { base.removeGnbMenu(); });
    on(BaseView::PRESS_ADD_EVENT, [&base](const NoteReader& n) {
        // True asks for all keys; false or a missing flag gives an empty mode, which the view
        // takes as PREV_ONLY.
        base.addPrevEvent(n.boolOr(false) ? StageInputKeyControl::ALL_KEY : QString());
    });
    on(BaseView::PRESS_REMOVE_EVENT, [&base] { base.removePrevEvent(); });
    on(BaseView::MAKE_SETTING, [&base] { base.makeSetting(); });
    on(BaseView::BUG_SEND_OK, [&base] { base.sendBugOk(); });
    on(BaseView::CHECK_STUDYING_ON, &BaseMediator::onStudyingCheck);
    on(BaseView::CHECK_STUDYING_OFF, &BaseMediator::offStutdyCheck);
    // A key press starts a full interval again: pressed 2900 ms into one, it moves the next check
    // to 3000 ms after the press. The start is sent at once, so a stopped clock need not wait for
    // that check.
    for (const QString& key : {BaseView::PRESS_ENTER, BaseView::PRESS_NUMBER, BaseView::PRESS_ETC}) {
        on(key, [this] {
            onStudyingCheck();
            sendNotification(StudyView::TIMER_START);
        });
    }
    on(BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP, [&base] { base.makeChoiceStudyType(); });
    on(BaseView::MAKE_SHOP, [&base](const NoteReader& n) {
        if (LimitFunction::checkShop()) base.makeShop(n.text());
    });
    on(ShopCMD::SHOW_ITEM_LIST, [&base](const NoteReader& n) { base.showItem(n.notification().getBody()); });
    on(ShopCMD::MSG, [&base](const NoteReader& n) { base.shopPopup(n.text()); });
    on(ShopCMD::SHOW_COIN_INFO, [&base](const NoteReader& n) { base.showCoininfo(n.notification().getBody()); });
    on(ShopCMD::BUY_OK, [&base] { base.refreshItemShop(); });
    on(BaseView::MAKE_COIN_GET_POPUP, [&base](const NoteReader& n) { base.makeCoinGetPopup(n.text()); });
    on(BaseView::MAKE_COIN_GET_POPUP_B, [&base](const NoteReader& n) { base.makeCoinGetPopupB(n.text()); });
    on(BaseView::MAKE_FILE_LOAD, [&base] { base.makeFileLoad(); });
    on(BaseView::SET_CURRENT_PROGRESS, [&base](const NoteReader& n) { base.setCurrentPer(n.realOr(0)); });
    on(BaseView::REMOVE_FILE_LOAD, [&base] { base.removeFileLoad(); });
    on(BaseView::MAKE_MSG_BOX, [&base](const NoteReader& n) { base.makeMsgBox(n.recordOr<QList<MessageData>>({})); });
    on(BaseView::SHOW_MEM_INFO, [&base](const NoteReader& n) { base.showMemInfo(n.text()); });
    on(BaseView::DISPOSE, [&base] { base.dispose(); });
    on(BaseView::IO_ERROR, [this, &base] {
        // A repeated error replaces the panel, so at most one is held; adding it last puts it
        // above the view's other children.
        if (m_ioErrPanel) m_ioErrPanel->dispose();
        m_ioErrPanel = std::make_shared<IoErrorPanel>();
        base.addChild(m_ioErrPanel);
    });
    on(BaseView::IO_ERROR_CLEAR, [this] {
        if (m_ioErrPanel) m_ioErrPanel->dispose();
        m_ioErrPanel.reset();
    });
    // Listed, with no action here.
    listen(ZelCMD::START_FRONT);
    listen(BaseView::POPUP_CLOSE);
    listen(BaseView::PRESS_PREV);
    listen(UserView::DEV_TOUCH_POSITON);
}

void BaseMediator::onStudyingCheck() {
    // Only the timer is renewed; the stored pointer position stays, so the next tick still
    // compares with it.
    offStutdyCheck();
    m_ivStudyCheck = rt::TimerHandle::interval(STUDY_CHECK_MS, [this] { checkStudy(); }, this);
}

void BaseMediator::offStutdyCheck() {
    m_ivStudyCheck.reset();
}

// A stored position of (0, 0) means none has been taken yet, so that tick only records one and
// sends nothing. For example, ticks at (120, 80), (120, 80) and (121, 80) record, then send
// TIMER_STOP, then TIMER_START.
void BaseMediator::checkStudy() {
    const rt::Stage* stage = m_base->stage();
    const QPointF now = stage ? stage->pointerPosition() : QPointF();
    if (m_stageMouseX == 0 && m_stageMouseY == 0) {
        m_stageMouseX = now.x();
        m_stageMouseY = now.y();
        return;
    }
    const bool still = now.x() == m_stageMouseX && now.y() == m_stageMouseY;
    sendNotification(still ? StudyView::TIMER_STOP : StudyView::TIMER_START);
    m_stageMouseX = now.x();
    m_stageMouseY = now.y();
}

// Starts the shell first, which happens even if the document root is gone, then clears everything
// but the shell from the root.
void BaseMediator::introOff() {
    auto root = m_root.lock();
    m_base->startUp();
    if (!root) return;
    // Runs from the top down because a removal shifts the indexes above it: with three children
    // and the shell at 1, it removes 2, keeps 1 and removes 0.
    for (int i = root->numChildren() - 1; i >= 0; --i) {
        if (root->getChildAt(i) != m_base) root->removeChildAt(i);
    }
}

} // namespace zel
