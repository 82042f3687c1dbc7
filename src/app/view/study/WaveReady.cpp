/*
 * Holds the learner before a wave until the flow and the sounds are ready, then reports that the
 * wave may start. A review wave stays hidden and starts by timer; otherwise the screen shows the
 * aim and either offers the start button at once or polls until it can. Click, Enter, poll and
 * timer all end in startWave(), where m_started lets only the first through.
 */
#include "app/view/study/WaveReady.h"

#include "app/consts/StudyView.h"
#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"
#include "app/view/study/DeckInfo.h"
#include "korvane7/system/Log.h"
#include "korvane7/viewComponent/TfAsister.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
const QString FROM_SET_AIM = QStringLiteral("SetAim");
// writeAimLine() joins prefix, number and suffix, and uses the prefix's length to find the number.
const QString PREFIX_REMAINING = QStringLiteral("남은 학습 목표량은 ");
const QString PREFIX_SET = QStringLiteral("학습 목표량은 ");
const QString SUFFIX = QStringLiteral("개 입니다.");
} // namespace

// The delegated constructor has run in full before this body, so the waiting state is already
// settled here.
WaveReady::WaveReady() : WaveReady(Layout{QStringLiteral("WaveReady"), 32, -1.5, START_X}) {
    // The phone's deck contents panel is part of the screen from the start (not in long-term study).
    if (isWaiting() && !ZelCtrl::gi().isSL) {
        m_deckInfo = std::make_shared<DeckInfo>();
        addChild(m_deckInfo);
    }
}

WaveReady::WaveReady(const Layout& layout) : StudyStepView(layout.symbol), m_layout(layout) {
    m_ment0 = part<rt::TextField>(QStringLiteral("ment0Field"));
    m_ment2 = part<rt::TextField>(QStringLiteral("ment2Field"));
    m_startBtn = part(QStringLiteral("startWaveBtn"));
    m_longBtn = part(QStringLiteral("goLstudyBtn"));
    m_chaMc = part<rt::MovieClip>(QStringLiteral("waveReadyChaMc"));

    ZelCtrl& ctrl = ZelCtrl::gi();
    m_longBtn->setVisible(false);
    if (ctrl.isLastWord) setVisible(false); // works on, unseen

    if (ctrl.isReviewWave()) {
        setVisible(false);
        m_startBtn->setVisible(false);
        m_reviewStart = rt::TimerHandle::timeout(REVIEW_START_MS, [this] { startWave(); }, this);
    } else {
        m_isWaiting = true;
        writeAimLine();
        m_startBtn->setVisible(false);
        // Polling starts only if something is still missing; activateStart() ends it.
        if (ctrl.isFlowCollectOk && ctrl.isSoundLoadComplete) activateStart();
        else m_poll = rt::TimerHandle::interval(POLL_MS, [this] { poll(); }, this);
        if (ctrl.studyType == ZelCtrl::STUDY_TYPE_DEFAULT && ctrl.isMasterStudyReady()) {
            m_chaMc->gotoAndStop(2);
            m_longBtn->setVisible(true);
            arm(m_longBtn);
        }
    }
    m_motions.addBtns({m_startBtn});
}

void WaveReady::writeAimLine() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    QString prefix = PREFIX_REMAINING;
    if (ctrl.fromWhere == FROM_SET_AIM) {
        // Cleared once used, so the next screen speaks of the remaining aim unless it is set
        // again.
        ctrl.fromWhere.clear();
        prefix = PREFIX_SET;
    }
    const QString number = QString::number(ctrl.currentAim());
    m_ment0->setText(prefix + number + SUFFIX);
    rt::TextFormat red;
    red.color = AIM_NUMBER_COLOUR;
    // The end is exclusive. With an aim of 12 after the 8-character PREFIX_SET, characters 8 and 9
    // turn red.
    m_ment0->setTextFormat(red, int(prefix.size()), int(prefix.size() + number.size()));
}

void WaveReady::poll() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    // Tested first, so last-word mode goes ahead even when the sounds are complete too, without
    // showing the button.
    if (ctrl.isFlowCollectOk && ctrl.isLastWord) {
        startWave(); // no waiting for sounds in last-word mode
    } else if (ctrl.isFlowCollectOk && ctrl.isSoundLoadComplete) {
        // A wave of a single card skips the button. The flag set after the start hides wave-ready
        // screens built while it stands.
        if (ctrl.deckWave && ctrl.deckWave->size() == 1) {
            startWave();
            ZelCtrl::gi().isLastWord = true;
        } else {
            activateStart();
        }
    }
}

void WaveReady::activateStart() {
    m_poll.reset();
    korvane7::TfAsister::sizeAndLetterSpacing(*m_ment2, m_layout.readySize, m_layout.readySpacing);
    m_ment2->setText(READY_TEXT);
    m_startBtn->setX(m_layout.startX);
    m_startBtn->setVisible(true);
    arm(m_startBtn);
}

// The button becomes visible only in activateStart(), so Enter does nothing before that, nor in a
// review wave.
bool WaveReady::isStartShown() const { return !isDisposed() && !m_started && m_startBtn->visible(); }

void WaveReady::pressEnter() {
    if (isStartShown()) startWave();
}

void WaveReady::onClick(const rt::EventDispatcher* pressed) {
    if (pressed == m_startBtn.get()) {
        startWave();
    } else if (pressed == m_longBtn.get()) {
        // Only the long-term button is disarmed; the start button keeps its listener.
        disarm(m_longBtn);
        MenuControl::gi().startStudy(true);
    }
}

void WaveReady::startWave() {
    if (isDisposed() || m_started) return;
    m_poll.reset(); // the study view disposes the screen at once; should it not, no second start
    korvane7::Log::send(QStringLiteral("completeReady"));
    disarm(m_startBtn);
    m_started = true; // nor does Enter any more
    // Comes last because the listener may dispose this screen during the dispatch.
    report(StudyView::EVENT_WAIT_READY_OK);
}

void WaveReady::dispose() {
    if (isDisposed()) return;
    // Both timers call into this screen, so they are dropped before its parts.
    m_poll.reset();
    m_reviewStart.reset();
    m_motions.removeBtns();
    if (m_deckInfo) m_deckInfo->dispose();
    m_deckInfo.reset();
    StudyStepView::dispose();
}

} // namespace zel
