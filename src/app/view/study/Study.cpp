/*
 * Runs the study screen: events from the steps and the card come in through the routes and leave
 * as notifications, and the calls that answer them put the next step on layer 2. Showing a step
 * first disposes the one before it, together with its waiting timers. m_current is the step on
 * show, while m_card and the step fields may still hold one that has already gone. reset() clears
 * and rebuilds the screen without touching the routes.
 */
#include "app/view/study/Study.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/consts/BaseView.h"
#include "app/view/study/Card.h"
#include "app/view/study/CardBackGround.h"
#include "app/view/study/PointIcon.h"
#include "app/view/study/PopupFinishAim.h"
#include "app/view/study/SetAim.h"
#include "app/view/study/StudyBackGround.h"
#include "app/view/study/StudyFinish.h"
#include "app/view/study/StudyStopPopup.h"
#include "app/view/study/StudyStopPopupLong.h"
#include "app/view/study/StudyTop.h"
#include "app/view/study/WaveReady.h"
#include "runtime/display/Sprite.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

namespace zel {

namespace {
using korvane7::Log;

// One table shared by all Study objects, created at the first use.
QHash<int, Study::StepMaker>& stepMakers() {
    static QHash<int, Study::StepMaker> makers;
    return makers;
}

// any_cast matches the exact type held, so each accepted type is tried in turn. The fallback
// serves only an empty or differently typed value: the text "12" gives 12, but a text that is no
// number gives 0, not the fallback.
uint numberOf(const std::any& data, uint fallback) {
    if (const auto* u = std::any_cast<uint>(&data)) return *u;
    if (const auto* i = std::any_cast<int>(&data)) return uint(*i);
    if (const auto* t = std::any_cast<QString>(&data)) return t->toUInt();
    return fallback;
}

QString textOfData(const std::any& data) {
    if (const auto* t = std::any_cast<QString>(&data)) return *t;
    if (const auto* u = std::any_cast<uint>(&data)) return QString::number(*u);
    if (const auto* i = std::any_cast<int>(&data)) return QString::number(*i);
    return {};
}
} // namespace

// Only the routes are set here. build() calls virtual hooks, which would not reach the form while
// this base is still under construction, so the form's constructor calls it.
Study::Study() : ScreenView(QStringLiteral("study"), StudyView::CUSTOM_EVENT) {
    route(StudyView::EVENT_CHANGE_BG,
          [this](const Event& e) { setCardBgType(int(numberOf(e.eventData, StudyView::BG_STUDY))); });
    // The request carries both the number just chosen and the total, which SetAim has already
    // raised by that number.
    route(StudyView::EVENT_SET_AIM_OK, [this](const Event& e) {
        send(ZelCMD::COMMON_REQUEST,
             CommonRequestData(CommonRequestData::AIM, textOfData(e.eventData), QString::number(ZelCtrl::gi().todayAim()),
                               NextStep::STAND_WAVE));
    });
    route(StudyView::EVENT_GO_STAND_WAVE, [this] { send(ZelCMD::STUDY_STAND_WAVE); });
    route(StudyView::EVENT_VIEW_AIM_OK, [this] { send(ZelCMD::STUDY_STAND_WAVE); });
    route(StudyView::EVENT_WAIT_READY_OK, [this] { send(ZelCMD::STUDY_NEXT_CARD); });
    route(StudyView::EVENT_GO_LIBRARY, [this] { send(ZelCMD::START_LIBRARY); });
    route(StudyView::MAKE_SET_AIM, [this] { makeSetAim(); });
    route(StudyView::EVENT_CLICK_ENTER, [this] { enterCard(); });
    route(StudyView::EVENT_TIME_CLEAR, [this] { eventTimeClear(); });
    route(StudyView::EVENT_CLEAR_CARD, [this] { clearCard(); });
    route(StudyView::EVENT_CLEAR_CARD_FINISH, [this] { send(ZelCMD::STUDY_NEXT_CARD); });
    route(StudyView::EVENT_CHECK_ANSWER, [this] { send(ZelCMD::STUDY_CHECK_ANSWER); });
    route(StudyView::EVENT_MLINKER_YES, [this] {
        disposeMainLinker();
        // Not tied to the view: the long-term start resets it.
        rt::Clock::instance().setTimeout(10, [] { mvc::Facade::instance().sendNotification(ZelCMD::STUDY_LONG); });
    });
    route(StudyView::EVENT_MLINKER_NO, [this] { disposeMainLinker(); });
    route(StudyView::EVENT_SENTENCE_NOW, [] {});
    route(StudyView::EVENT_FADE_OUT_CARD, [this] { fadeOutCard(); });
    route(StudyView::EVENT_FADE_OUT_CARD_QUICK, [this] { fadeQuickOutCard(); });
    route(StudyView::EVENT_CARD_BG_ON, [this] { setCardBgVisible(true); });
    route(StudyView::EVENT_CARD_BG_OFF, [this] { setCardBgVisible(false); });
    route(StudyView::EVENT_DECK_ICON_UP, [this] { iconGrow(false); });
    route(StudyView::EVENT_DECK_ICON_INIT, [this] { iconGrow(true); });
    route(StudyView::EVENT_SEND_BUG_REPORT, [this](const Event& e) {
        send(ZelCMD::COMMON_REQUEST,
             CommonRequestData(CommonRequestData::BUG_REPORT, textOfData(e.eventData), NextStep::BUG_SEND_OK));
    });
    route(StudyView::EVENT_SEND_POINT_LIST, [this](const Event& e) { showPoints(e.eventData); });
    route(StudyView::EVENT_SWIPE_CARD_ON, [this] { swipeReviewCardOn(); });
    route(StudyView::EVENT_SWIPE_CARD_OFF, [this] { swipeReviewCardOff(); });
}

void Study::heard(const Event& event) {
    Log::func(QStringLiteral("studyCustomEH"));
    Log::send(QStringLiteral("Event : ") + event.eventName);
}

void Study::eventTimeClear() { Log::send(QStringLiteral("need programming")); }

void Study::send(const QString& name, std::any body) {
    if (isDisposed()) return;
    mvc::Facade::instance().sendNotification(name, std::move(body));
}

// The payload must hold a shared pointer to a list; another type or a null pointer shows nothing.
// Codes are taken from the shared list itself, so its other holders see it empty afterwards.
void Study::showPoints(const std::any& payload) {
    const auto* list = std::any_cast<std::shared_ptr<QStringList>>(&payload);
    if (!list || !*list) return;
    const std::shared_ptr<QStringList> codes = *list;
    const PointData& points = ZelCtrl::gi().pointData;
    // The count is fixed before the loop, so codes added to the list during it wait for another
    // call; the isEmpty() test covers a list that shrinks meanwhile.
    const qsizetype count = codes->size();
    for (qsizetype i = 0; i < count && !codes->isEmpty(); ++i) {
        const QString code = codes->takeFirst();
        const QPoint place = pointPlace(code);
        addChild(std::make_shared<PointIcon>(points.getPointValue(code).toInt(), place.x(), place.y()));
        send(ZelCMD::STUDY_KEEP_POINT, code);
    }
}

QPoint Study::pointPlace(const QString& code) const { return PointData::getPointPosition(code); }

void Study::setStepMaker(Step step, StepMaker maker) { stepMakers().insert(int(step), std::move(maker)); }
void Study::resetStepMakers() { stepMakers().clear(); }

// A null result means that no screen exists for the step, and showStep() then leaves layer 2
// without a current step.
std::shared_ptr<korvane7::Section> Study::makeOwnStep(Step step) {
    switch (step) {
    case Step::SetAim: return std::make_shared<SetAim>();
    case Step::FinishAim: return std::make_shared<PopupFinishAim>();
    case Step::WaveReady: return std::make_shared<WaveReady>();
    case Step::StudyFinish: return std::make_shared<StudyFinish>();
    case Step::StudyStop: return std::make_shared<StudyStopPopup>();
    case Step::StudyStopLong: return std::make_shared<StudyStopPopupLong>();
    case Step::ViewAim: break; // nothing asks for it
    }
    return nullptr;
}

// Later children lie above earlier ones, so layer3 is on top. The layers exist before
// buildFormParts() runs, so a form can put its parts on them.
void Study::build() {
    m_layer1 = std::make_shared<rt::Sprite>();
    m_layer2 = std::make_shared<rt::Sprite>();
    m_layer3 = std::make_shared<rt::Sprite>();
    m_layer1->setName(QStringLiteral("layer1"));
    m_layer2->setName(QStringLiteral("layer2"));
    m_layer3->setName(QStringLiteral("layer3"));
    addChild(m_layer1);
    addChild(m_layer2);
    addChild(m_layer3);
    buildFormParts();
}

// Drops the step on show but not the field that also holds it, so a non-null m_card or m_waveReady
// does not prove that it is showing. Compare with m_current, as cardOnShow() does.
void Study::disposeCurrent() {
    m_timers.clear(); // what the step on show was waiting for
    if (m_current) m_current->dispose();
    m_current.reset();
}

// The old step goes even when no new one can be made. A maker set through setStepMaker() comes
// before the form's own screen.
void Study::showStep(Step step, std::shared_ptr<korvane7::Section>& field) {
    disposeCurrent();
    const auto maker = stepMakers().value(int(step));
    auto screen = maker ? maker() : makeOwnStep(step);
    if (!screen) return;
    m_layer2->addChild(screen);
    m_current = screen;
    field = screen;
}

void Study::makeSetAim() { showStep(Step::SetAim, m_setAim); }
void Study::makeViewAim() { showStep(Step::ViewAim, m_viewAim); }
void Study::makeStudyFinish() { showStep(Step::StudyFinish, m_studyFinish); }
void Study::makeFinishAim() { showStep(Step::FinishAim, m_finishAim); }
void Study::makeWaveReady() { showStep(Step::WaveReady, m_waveReady); }

void Study::makeStudyStopPopup() {
    // Both kinds of stop popup share m_studyStop, as only one step can be on show.
    showStep(ZelCtrl::gi().isSL ? Step::StudyStopLong : Step::StudyStop, m_studyStop);
}

void Study::makeNextCard() {
    Log::func(QStringLiteral("makeNextCard"));
    disposeCurrent();
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The background is changed only when the kind of wave changes: several review cards in a row
    // send one CHANGE_BG, and the first card after them sends the one that goes back.
    if (!m_isReviewBg && ctrl.isReviewWave()) {
        send(BaseView::CHANGE_BG, BaseView::BG_REVIEW);
        m_isReviewBg = true;
        reviewBgSwitched(true);
    } else if (m_isReviewBg && !ctrl.isReviewWave()) {
        send(BaseView::CHANGE_BG, ctrl.isSL ? BaseView::BG_LONG_STUDY : BaseView::BG_DEFAULT);
        m_isReviewBg = false;
        reviewBgSwitched(false);
    }
    beforeCard();
    if (m_card) m_card->dispose();
    m_card = std::make_shared<Card>();
    m_card->setName(QStringLiteral("card"));
    m_layer2->addChild(m_card);
    const Card::SetUp setUp = m_card->setData(ctrl.cardData);
    if (setUp != Card::SetUp::Ready) {
        // A card no template can ask is left out of this wave: the card goes, the study moves on.
        m_card->dispose();
        // Asked for through a zero timer, so that this call returns first and a run of unusable
        // cards does not nest one makeNextCard() in another. The timer is in m_timers, so a step
        // shown before it fires cancels the request.
        m_timers.timeout(0, [this] { send(ZelCMD::STUDY_NEXT_CARD); }, this);
        return;
    }
    // Set only for a card that is ready; until then cardOnShow() is null and key presses reach no
    // card.
    m_current = m_card;
    m_card->driveIn();
    m_card->setCover();
}

// Goes from the step on show to the remaining fields and the form's parts, and takes the children
// off last. The review flag drops without a CHANGE_BG, so a review card after a reset sends the
// review background again.
void Study::clear() {
    removeEvents();
    disposeCurrent();
    // A field can still hold the step that disposeCurrent() has just disposed, or one replaced
    // earlier. A step's dispose() must therefore bear a second call, as SetAim's does by returning
    // at once.
    for (auto* field : {&m_setAim, &m_viewAim, &m_studyFinish, &m_waveReady}) {
        if (*field) (*field)->dispose();
        field->reset();
    }
    if (m_card) m_card->dispose();
    m_card.reset();
    for (auto* field : {&m_studyStop, &m_finishAim}) {
        if (*field) (*field)->dispose();
        field->reset();
    }
    clearFormParts();
    m_isReviewBg = false;
    removeChildren();
}

void Study::reset() {
    clear();
    build();
}

std::shared_ptr<Card> Study::cardOnShow() const {
    // After makeWaveReady(), for example, m_card may still be set while m_current is the
    // wave-ready screen, and the result is null.
    return m_card && m_current == m_card ? m_card : nullptr;
}

std::shared_ptr<StudyStepScreen> Study::waveReadyOnShow() const {
    if (!m_waveReady || m_current != m_waveReady) return nullptr;
    // Null as well when a replacement maker supplied a screen that is not a StudyStepScreen.
    return std::dynamic_pointer_cast<StudyStepScreen>(m_waveReady);
}

void Study::pressNumber(int keyCode) {
    if (auto card = cardOnShow()) card->pressNumber(keyCode);
}

void Study::pressEnter() {
    if (auto card = cardOnShow()) card->pressEnter();
    if (auto ready = waveReadyOnShow()) ready->pressEnter();
}

void Study::pressEtc(int keyCode) {
    if (auto card = cardOnShow()) card->pressEtc(keyCode);
}

// This hook and those down to iconGrow() test only m_card, not cardOnShow(), so they call the last
// card made even if another step has taken its place.
void Study::fadeOutCard() {
    if (m_card) m_card->driveOut();
}
void Study::fadeQuickOutCard() {
    if (m_card) m_card->driveOutReviewNext();
}
void Study::setCardBgType(int code) {
    if (m_card) m_card->setBg(code);
}
void Study::setCardBgVisible(bool on) {
    if (!m_card) return;
    if (on) m_card->bgOn();
    else m_card->bgOff();
}
void Study::enterCard() {
    if (m_card) m_card->clickEnter();
}
// The disposed card stays in m_card until makeNextCard() replaces it or clear() drops it.
void Study::clearCard() {
    if (m_card) m_card->dispose();
    send(ZelCMD::STUDY_NEXT_CARD);
}
void Study::swipeReviewCardOn() {
    if (m_card) m_card->swipeReviewOn();
}
void Study::swipeReviewCardOff() {
    if (m_card) m_card->swipeReviewOff();
}
void Study::iconGrow(bool init) {
    if (m_card) m_card->iconGrow(init);
}

void Study::dispose() {
    // clear() runs before the base class disposes the view, and only the first time, so the form's
    // hooks are not called again by a repeated dispose().
    if (!isDisposed()) clear();
    ScreenView::dispose();
}

} // namespace zel
