/*
 * Adds a countdown to a choice card. init() shows a ready panel, and pass(), reached by click, by
 * Enter or at once, swaps it for the question, starts the seconds and asks for the candidates.
 * These come in through setMakeAnswerData() and are shown a moment later by fillRows(). A pick, a
 * forget or the clock reaching 0 ends the card, and each of them stops m_steps. The single delays
 * share m_oneShot, so starting one replaces the one before.
 */
#include "app/view/study/template/TestChoice.h"

#include "app/consts/StudyView.h"
#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/study/StudyTimer.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "app/view/study/template/component/PlaceInstead.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr int STEP_MS = 1000;
constexpr int ROWS_AFTER_MS = 100;

void tick() { SoundEffect::play(SoundEffect::TIME_COUNT); }
} // namespace

TestChoice::TestChoice(const QString& name, bool englishCandidates) : ChoiceCard(name, englishCandidates) {}

void TestChoice::takeParts() {
    m_readyPanel = part<rt::MovieClip>(QStringLiteral("readyPanel"));
    m_readyTf = part<rt::TextField>(QStringLiteral("readyPanel.tf"));
    m_goBtn = part<rt::MovieClip>(QStringLiteral("goBtn"));
    auto drawnTimer = part<rt::DisplayObject>(QStringLiteral("timer"));
    // The drawn timer is fetched beforehand, so its scale can still be read for the StudyTimer
    // that takes its place.
    m_timer = placeInstead(*this, layout().symbol, QStringLiteral("timer"), std::make_shared<StudyTimer>());
    m_timer->setScale(drawnTimer->scaleX());
    m_goMotion.addBtns({m_goBtn});
}

bool TestChoice::init() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card || !buildFace()) return false;
    m_seconds = seconds();
    m_module->setVisible(false);
    m_timer->setVisible(false);
    m_goBtn->setVisible(true);
    m_readyPanel->setVisible(true);
    m_goBtn->addEventListener(rt::MouseEvent::CLICK, this, &TestChoice::pass);
    m_listeningGo = true;
    if (ZelCtrl::gi().isDesktopPlatform()) isPressKeyEnabled = true;
    iconPanel->setVisible(false);
    m_readyTf->setText(QStringLiteral("%1초").arg(m_seconds));
    if (!ZelCtrl::gi().isTestChoicePopup) pass();
    return true;
}

// Runs once, guarded by m_isPassPopup, since click, key and init() can all lead here. Keys are off
// from the end of this method until fillRows(), whose 100 ms delay keeps that order even if the
// candidates arrive during the request.
void TestChoice::pass() {
    if (m_isPassPopup || isDisposed() || !m_goBtn) return;
    m_isPassPopup = true;
    report(StudyView::EVENT_CARD_BG_ON);
    m_goBtn->setVisible(false);
    m_readyPanel->setVisible(false);
    iconPanel->setVisible(true);
    m_goBtn->removeEventListener(rt::MouseEvent::CLICK, this, &TestChoice::pass);
    m_listeningGo = false;
    m_module->setVisible(true);
    showPrompt();
    m_timer->setVisible(true);
    m_timer->setNumber(m_seconds);
    tick();
    startSteps();
    if (requestsLater()) m_oneShot = rt::TimerHandle::timeout(0, [this] { requestCandidates(); }, this);
    else requestCandidates();
    stand();
    m_isCountingMode = true;
    isPressKeyEnabled = false;
}

void TestChoice::startSteps() { m_steps = rt::TimerHandle::interval(STEP_MS, [this] { step(); }, this); }

void TestChoice::setMakeAnswerData(QStringList list) {
    if (isDisposed() || !m_module) return;
    m_module->settingModule(englishCandidates());
    listenToModule();
    m_oneShot = rt::TimerHandle::timeout(ROWS_AFTER_MS, [this, list] { fillRows(list); }, this);
}

void TestChoice::fillRows(QStringList list) {
    if (isDisposed()) return;
    isPressKeyEnabled = true;
    m_module->setRows(list);
    if (offersForget()) makeForgetBtn();
}

bool TestChoice::offersForget() const {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    return card && !card->isPin();
}

// The key follows the same rule as the button: no forgetting for a pinned card.
bool TestChoice::canForgetByKey() const { return offersForget(); }

// Counts on from the number the timer shows, so a stopped countdown resumes there with a fresh
// full second. From 5 it shows 4, 3, 2 and 1, and the fifth step calls timeOut().
void TestChoice::step() {
    if (isDisposed()) return;
    const int n = m_timer->currentTime() - 1;
    if (n > 0) {
        tick();
        m_timer->setNumber(n);
        return;
    }
    timeOut();
}

// Input is locked before the answer is shown. The card is marked wrong only after the word's sound
// and a further wait.
void TestChoice::timeOut() {
    isLockEvent = true;
    setMouseChildren(false);
    m_timer->setNumber(0);
    m_steps.reset();
    m_module->showAnswer();
    afterWordSound([this] {
        m_oneShot = rt::TimerHandle::timeout(int(ZelValues::SET_TIME_NEXT_COMMAND), [this] {
            if (const WordCardPtr& card = ZelCtrl::gi().cardData) card->isCorrect = false;
            eventCheckAnswer();
        }, this);
    });
}

// The clock stops before the base class handles the pick, or timeOut() could still judge the card.
void TestChoice::onPick(const std::shared_ptr<RowChoice>& row) {
    m_steps.reset();
    m_timer->stop();
    ChoiceCard::onPick(row);
}

// Clearing m_oneShot also drops a pending fillRows(), so no rows appear after the card is given
// up.
void TestChoice::forget() {
    m_oneShot.reset();
    m_steps.reset();
    CardComponent::forget();
}

void TestChoice::pressEnter() {
    if (ZelCtrl::gi().isDesktopPlatform() && !m_isPassPopup) pass();
}

void TestChoice::stopTestTemplate() { m_steps.reset(); }

void TestChoice::startTestTemplate() {
    // Only between the pass and the answer, and never a second series of steps.
    if (!m_isCountingMode || isLockEvent || isDisposed() || m_steps.isActive()) return;
    startSteps();
}

void TestChoice::dispose() {
    if (isDisposed()) return;
    m_steps.reset();
    // pass() may have removed this listener already; a true m_listeningGo also means that m_goBtn
    // is set.
    if (m_listeningGo) m_goBtn->removeEventListener(rt::MouseEvent::CLICK, this, &TestChoice::pass);
    m_goMotion.removeBtns();
    if (m_timer) m_timer->dispose();
    ChoiceCard::dispose();
}

} // namespace zel
