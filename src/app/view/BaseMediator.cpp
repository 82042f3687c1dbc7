/*
 * Turns application notifications into calls on one Base view, which it creates, registers as its
 * view component and adds to the root container. handleNotification compares the name with its
 * cases in turn, unpacks the body in the type that case expects and passes it on. Besides this
 * relay it keeps two things of its own: the panel shown for an I/O error, and a repeating check
 * that compares pointer positions and sends the study timer's start or stop. Key-press
 * notifications restart that check, and the destructor ends it.
 */
#include "app/view/BaseMediator.h"

#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/StudyView.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/StageInputKeyControl.h"
#include "app/model/module/LimitFunction.h"
#include "app/model/vo/MessageData.h"
#include "app/view/common/IoErrorPanel.h"
#include "app/view/vComponent/Base.h"
#include "korvane7/system/Log.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/display/Stage.h"

namespace zel {

// The root is kept as a weak reference, so introOff has to lock it first. With a null root the
// view is created and registered but attached to nothing.
BaseMediator::BaseMediator(const std::shared_ptr<rt::DisplayObjectContainer>& root) : Mediator(NAME), m_root(root) {
    korvane7::Log::mvc(NAME);
    m_base = Base::create();
    setViewComponent(m_base);
    if (root) root->addChild(m_base);
}

// The interval's callback holds a raw this, so it has to be cancelled before the object goes.
BaseMediator::~BaseMediator() {
    offStutdyCheck();
}

// A notification reaches handleNotification only if its name is listed here, so a new branch there
// needs its entry in this list too.
QStringList BaseMediator::listNotificationInterests() const {
    return {BaseView::POPUP_OPEN,
            BaseView::INTRO_OFF,
            BaseView::ADD_SECTION,
            BaseView::MAKE_LOADING,
            BaseView::REMOVE_LOADING,
            BaseView::MENU_ON,
            BaseView::MENU_OFF,
            BaseView::CHANGE_BG,
            BaseView::MAKE_LEVEL_UP,
            StudyView::RESET,
            BaseView::MAKE_LEFT_MENU,
            BaseView::REMOVE_LEFT_MENU,
            BaseView::MAKE_GNB_MENU,
            BaseView::REMOVE_GNB_MENU,
            BaseView::PRESS_ADD_EVENT,
            BaseView::PRESS_REMOVE_EVENT,
            BaseView::MAKE_SETTING,
            BaseView::BUG_SEND_OK,
            BaseView::CHECK_STUDYING_ON,
            BaseView::CHECK_STUDYING_OFF,
            BaseView::PRESS_ENTER,
            BaseView::PRESS_NUMBER,
            BaseView::PRESS_ETC,
            BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP,
            BaseView::MAKE_SHOP,
            ShopCMD::SHOW_ITEM_LIST,
            ShopCMD::MSG,
            ShopCMD::SHOW_COIN_INFO,
            ShopCMD::BUY_OK,
            BaseView::MAKE_COIN_GET_POPUP,
            BaseView::MAKE_COIN_GET_POPUP_B,
            BaseView::MAKE_FILE_LOAD,
            BaseView::SET_CURRENT_PROGRESS,
            BaseView::REMOVE_FILE_LOAD,
            BaseView::MAKE_MSG_BOX,
            BaseView::SHOW_MEM_INFO,
            BaseView::DISPOSE,
            BaseView::IO_ERROR,
            BaseView::IO_ERROR_CLEAR,
            // Listed, with no action here.
            ZelCMD::START_FRONT,
            BaseView::POPUP_CLOSE,
            BaseView::PRESS_PREV,
            UserView::DEV_TOUCH_POSITON};
}

namespace {
// A body given as text or as a number, read as text (member indexes, coins).
QString textOf(const mvc::Notification& n) {
    if (const QString* text = n.bodyAs<QString>()) return *text;
    if (const int* number = n.bodyAs<int>()) return QString::number(*number);
    if (const qint64* number = n.bodyAs<qint64>()) return QString::number(*number);
    if (const uint* number = n.bodyAs<uint>()) return QString::number(*number);
    return {};
}

// Reads an unsigned code sent as uint or int. A negative int such as -1 gives the fallback, where
// a plain cast would turn it into 4294967295; a missing body or another type gives the fallback
// too.
uint codeOf(const mvc::Notification& n, uint fallback) {
    if (const uint* code = n.bodyAs<uint>()) return *code;
    if (const int* code = n.bodyAs<int>()) return *code < 0 ? fallback : static_cast<uint>(*code);
    return fallback;
}
} // namespace

void BaseMediator::handleNotification(const mvc::Notification& n) {
    const QString& name = n.getName();
    Base& base = *m_base;
    if (name == BaseView::POPUP_OPEN) {
        if (const PopupData* data = n.bodyAs<PopupData>()) base.popupOn(*data);
    } else if (name == BaseView::INTRO_OFF) {
        introOff();
    } else if (name == BaseView::ADD_SECTION) {
        // The view may arrive in any of three pointer types, tried one after another; a body of
        // none of them is logged and nothing is added.
        if (const auto* view = n.bodyAs<std::shared_ptr<korvane7::Section>>()) base.addSection(*view);
        else if (const auto* object = n.bodyAs<rt::DisplayObjectPtr>()) base.addSection(*object);
        else if (const auto* sprite = n.bodyAs<rt::SpritePtr>()) base.addSection(*sprite);
        else korvane7::Log::send(QStringLiteral("ADD_SECTION: the body is not a view"));
    } else if (name == BaseView::MAKE_LOADING) {
        base.makeLoading();
    } else if (name == BaseView::REMOVE_LOADING) {
        base.removeLoading();
    } else if (name == BaseView::MENU_ON) {
        base.menuOn();
    } else if (name == BaseView::MENU_OFF) {
        base.menuOff();
    } else if (name == BaseView::CHANGE_BG) {
        base.changeBg(codeOf(n, BaseView::BG_DEFAULT));
    } else if (name == BaseView::MAKE_LEVEL_UP) {
        base.makeLevelUp();
    } else if (name == StudyView::RESET) {
        base.changeBg(BaseView::BG_DEFAULT);
    } else if (name == BaseView::MAKE_LEFT_MENU) {
        base.makeLeftMenu(codeOf(n, 0));
    } else if (name == BaseView::REMOVE_LEFT_MENU) {
        base.removeLeftMenu();
    } else if (name == BaseView::MAKE_GNB_MENU) {
        base.makeGnbMenu();
    } else if (name == BaseView::REMOVE_GNB_MENU) {
        base.removeGnbMenu();
    } else if (name == BaseView::PRESS_ADD_EVENT) {
        base.addPrevEvent(n.bodyOr<bool>(false) ? StageInputKeyControl::ALL_KEY : QString());
    } else if (name == BaseView::PRESS_REMOVE_EVENT) {
        base.removePrevEvent();
    } else if (name == BaseView::MAKE_SETTING) {
        base.makeSetting();
    } else if (name == BaseView::BUG_SEND_OK) {
        base.sendBugOk();
    } else if (name == BaseView::CHECK_STUDYING_ON) {
        onStudyingCheck();
    } else if (name == BaseView::CHECK_STUDYING_OFF) {
        offStutdyCheck();
    } else if (name == BaseView::PRESS_ENTER || name == BaseView::PRESS_NUMBER || name == BaseView::PRESS_ETC) {
        // A key press counts as activity: the check starts over, so the next pointer comparison is
        // a full STUDY_CHECK_MS away, and TIMER_START goes out at once.
        onStudyingCheck();
        sendNotification(StudyView::TIMER_START);
    } else if (name == BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP) {
        base.makeChoiceStudyType();
    } else if (name == BaseView::MAKE_SHOP) {
        if (LimitFunction::checkShop()) base.makeShop(textOf(n));
    } else if (name == ShopCMD::SHOW_ITEM_LIST) {
        base.showItem(n.getBody());
    } else if (name == ShopCMD::MSG) {
        base.shopPopup(textOf(n));
    } else if (name == ShopCMD::SHOW_COIN_INFO) {
        base.showCoininfo(n.getBody());
    } else if (name == ShopCMD::BUY_OK) {
        base.refreshItemShop();
    } else if (name == BaseView::MAKE_COIN_GET_POPUP) {
        base.makeCoinGetPopup(textOf(n));
    } else if (name == BaseView::MAKE_COIN_GET_POPUP_B) {
        base.makeCoinGetPopupB(textOf(n));
    } else if (name == BaseView::MAKE_FILE_LOAD) {
        base.makeFileLoad();
    } else if (name == BaseView::SET_CURRENT_PROGRESS) {
        // Progress may be sent as double, float or int; a body of another type counts as 0.
        if (const double* fraction = n.bodyAs<double>()) base.setCurrentPer(*fraction);
        else if (const float* share = n.bodyAs<float>()) base.setCurrentPer(*share);
        else base.setCurrentPer(n.bodyOr<int>(0));
    } else if (name == BaseView::REMOVE_FILE_LOAD) {
        base.removeFileLoad();
    } else if (name == BaseView::MAKE_MSG_BOX) {
        base.makeMsgBox(n.bodyOr<QList<MessageData>>({}));
    } else if (name == BaseView::SHOW_MEM_INFO) {
        base.showMemInfo(textOf(n));
    } else if (name == BaseView::DISPOSE) {
        base.dispose();
    } else if (name == BaseView::IO_ERROR) {
        // A repeated error disposes the old panel first, so panels don't pile up on the view.
        if (m_ioErrPanel) m_ioErrPanel->dispose();
        m_ioErrPanel = std::make_shared<IoErrorPanel>();
        base.addChild(m_ioErrPanel);
    } else if (name == BaseView::IO_ERROR_CLEAR) {
        if (m_ioErrPanel) m_ioErrPanel->dispose();
        m_ioErrPanel.reset();
    }
}

// Starting again first cancels the running interval, so at most one is active. The saved pointer
// position is kept across restarts.
void BaseMediator::onStudyingCheck() {
    offStutdyCheck();
    const auto clock = rt::Clock::sharedInstance();
    m_studyCheckClock = clock;
    m_ivStudyCheck = clock->setInterval(STUDY_CHECK_MS, [this] { checkStudy(); }, this);
}

// May be called with no check running, or twice: an id of 0 means no interval, and a clock that no
// longer exists needs no clearing.
void BaseMediator::offStutdyCheck() {
    if (const auto clock = m_studyCheckClock.lock(); clock && m_ivStudyCheck) clock->clear(m_ivStudyCheck);
    m_ivStudyCheck = 0;
    m_studyCheckClock.reset();
}

void BaseMediator::checkStudy() {
    const rt::Stage* stage = m_base->stage();
    const QPointF now = stage ? stage->pointerPosition() : QPointF();
    // A saved position of 0, 0 stands for no sample yet, so this tick only records the position
    // and sends nothing.
    if (m_stageMouseX == 0 && m_stageMouseY == 0) {
        m_stageMouseX = now.x();
        m_stageMouseY = now.y();
        return;
    }
    // Both coordinates must be unchanged since the last tick. With 200, 300 saved, another 200,
    // 300 sends TIMER_STOP, while 200, 301 sends TIMER_START.
    const bool still = now.x() == m_stageMouseX && now.y() == m_stageMouseY;
    sendNotification(still ? StudyView::TIMER_STOP : StudyView::TIMER_START);
    m_stageMouseX = now.x();
    m_stageMouseY = now.y();
}

// Starts the main view, then clears everything else off the root. The view is started even if the
// root is already gone.
void BaseMediator::introOff() {
    auto root = m_root.lock();
    m_base->startUp();
    if (!root) return;
    // Counts down because a removal shifts the later children: with four children and the view at
    // index 1, it removes 3 and 2, skips 1 and removes 0.
    for (int i = root->numChildren() - 1; i >= 0; --i) {
        if (root->getChildAt(i) != m_base) root->removeChildAt(i);
    }
}

} // namespace zel
