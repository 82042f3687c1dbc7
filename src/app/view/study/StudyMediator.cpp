/*
 * Translates notifications into calls on the study view, which it obtains from ScreenTable for the
 * study contents type. All bindings are made in the constructor, mostly as small lambdas that call
 * one view method. Going back is the exception: it touches no view and sends START_FRONT instead.
 * A reset also reaches beyond the view, to ZelCtrl and the study proxy.
 */
#include "app/view/study/StudyMediator.h"

#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/model/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/StudyProxy.h"
#include "app/view/study/Study.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

StudyMediator::StudyMediator() : AppMediator(NAME) {
    korvane7::Log::mvc(NAME);
    m_view = addSection(ScreenTable::makeViewAs<Study>(ContentsType::STUDY));
    // The lambdas hold this plain reference, which keeps nothing alive. m_view must go on holding
    // the same view, or they would call one that is gone.
    Study& view = *m_view;
    on(BaseView::PRESS_PREV, [this] { sendNotification(ZelCMD::START_FRONT); });
    on(BaseView::PRESS_NUMBER, [&view](const NoteReader& n) { view.pressNumber(n.intOr(0)); });
    on(BaseView::PRESS_ENTER, [&view] { view.pressEnter(); });
    on(BaseView::PRESS_ETC, [&view](const NoteReader& n) { view.pressEtc(n.intOr(0)); });
    on(BaseView::SET_DELTA, [&view](const NoteReader& n) { view.changeScroll(n.realOr(0)); });
    // Registered without a handler, here and for FAIL_SEND_DATA below, so neither leads to a view
    // call from this constructor.
    listen(BaseView::PRESS_REMOVE_EVENT);
    on(StudyView::RESET, &StudyMediator::reset);
    on(StudyView::MAKE_SET_AIM, [&view] { view.makeSetAim(); });
    on(StudyView::MAKE_VIEW_AIM, [&view] { view.makeViewAim(); });
    on(StudyView::MAKE_STUDY_FINISH, [&view] { view.makeStudyFinish(); });
    on(StudyView::MAKE_WAVE_READY, [&view] {
        // The panel is refreshed after the step is made, with the default empty text.
        view.makeWaveReady();
        view.refreshRightInfo();
    });
    on(StudyView::MAKE_CARD, [&view] { view.makeNextCard(); });
    on(StudyView::MAKE_STUDY_STOP, [&view] { view.makeStudyStopPopup(); });
    on(StudyView::MAKE_POPUP_AIM_FINISH, [&view] { view.makeFinishAim(); });
    on(StudyView::EVENT_TIME_CLEAR, [&view] { view.eventTimeClear(); });
    listen(StudyView::FAIL_SEND_DATA);
    on(StudyView::EVENT_FADE_OUT_CARD, [&view] { view.fadeOutCard(); });
    on(StudyView::TIMER_STOP, [&view] { view.timerStop(); });
    on(StudyView::TIMER_START, [&view] { view.timerStart(); });
    on(StudyView::REFRESH_RIGHT_INFO, [&view](const NoteReader& n) { view.refreshRightInfo(n.text()); });
    on(StudyView::STOP_TEST_TEMPLATE, [&view] { view.stopTestTemplate(); });
    on(StudyView::START_TEST_TEMPLATE, [&view] { view.startTestTemplate(); });
    on(StudyView::EVENT_FADE_OUT_CARD_QUICK, [&view] { view.fadeQuickOutCard(); });
    on(StudyView::DISPOSE, [&view] { view.dispose(); });
}

void StudyMediator::reset() {
    ZelCtrl::gi().resetStudy();
    m_view->reset();
    // The proxy is looked up at each reset; if none is found, the first two steps still take
    // effect.
    if (auto proxy = mvc::Facade::instance().retrieveProxyAs<StudyProxy>(StudyProxy::NAME)) proxy->reset();
}

} // namespace zel
