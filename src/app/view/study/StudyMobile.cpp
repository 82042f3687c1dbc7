#include "app/view/study/StudyMobile.h"

#include "app/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/view/study/Card.h"
#include "app/view/study/SetAim.h"
#include "app/view/study/StudyFinish.h"
#include "app/view/study/StudyParts.h"
#include "app/view/study/WaveReady.h"
#include "korvane7/system/Log.h"

#include <QHash>

namespace zel {

namespace {
using korvane7::Log;

QHash<int, StudyMobile::StepMaker>& stepMakers() {
    static QHash<int, StudyMobile::StepMaker> makers;
    return makers;
}

// The app's own step screens; a test may put its own in their place (setStepMaker).
std::shared_ptr<korvane7::Section> makeOwnStep(StudyMobile::Step step) {
    using Step = StudyMobile::Step;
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
} // namespace

void StudyMobile::setStepMaker(Step step, StepMaker maker) { stepMakers().insert(int(step), std::move(maker)); }
void StudyMobile::resetStepMakers() { stepMakers().clear(); }

StudyMobile::StudyMobile() { build(); }

void StudyMobile::build() {
    m_layer1 = std::make_shared<rt::Sprite>();
    m_layer2 = std::make_shared<rt::Sprite>();
    m_layer3 = std::make_shared<rt::Sprite>();
    m_layer1->setName(QStringLiteral("layer1"));
    m_layer2->setName(QStringLiteral("layer2"));
    m_layer3->setName(QStringLiteral("layer3"));
    addChild(m_layer1);
    addChild(m_layer2);
    addChild(m_layer3);
    m_top = std::make_shared<StudyTop>();
    m_top->setName(QStringLiteral("top"));
    m_layer1->addChild(m_top);
}

void StudyMobile::later(int ms, std::function<void()> fn) {
    m_timers.timeout(ms, std::move(fn), this);
}

void StudyMobile::clearTimers() {
    m_timers.clear();
}

void StudyMobile::disposeCurrent() {
    clearTimers(); // what the step on show was waiting for
    if (m_current) m_current->dispose();
    m_current.reset();
}

void StudyMobile::showStep(Step step, std::shared_ptr<korvane7::Section>& field) {
    disposeCurrent();
    const auto maker = stepMakers().value(int(step));
    auto screen = maker ? maker() : makeOwnStep(step);
    if (!screen) return;
    m_layer2->addChild(screen);
    m_current = screen;
    field = screen;
}

void StudyMobile::makeSetAim() { showStep(Step::SetAim, m_setAim); }
void StudyMobile::makeViewAim() { showStep(Step::ViewAim, m_viewAim); }
void StudyMobile::makeStudyFinish() { showStep(Step::StudyFinish, m_studyFinish); }
void StudyMobile::makeFinishAim() { showStep(Step::FinishAim, m_finishAim); }

void StudyMobile::makeWaveReady() { showStep(Step::WaveReady, m_waveReady); }

void StudyMobile::makeStudyStopPopup() {
    showStep(ZelCtrl::gi().isSL ? Step::StudyStopLong : Step::StudyStop, m_studyStop);
}

void StudyMobile::makeNextCard() {
    Log::func(QStringLiteral("makeNextCard"));
    disposeCurrent();
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (!m_isReviewBg && ctrl.isReviewWave()) {
        send(BaseView::CHANGE_BG, BaseView::BG_REVIEW);
        m_isReviewBg = true;
    } else if (m_isReviewBg && !ctrl.isReviewWave()) {
        send(BaseView::CHANGE_BG, ctrl.isSL ? BaseView::BG_LONG_STUDY : BaseView::BG_DEFAULT);
        m_isReviewBg = false;
    }
    if (!m_studyBg) {
        m_studyBg = std::make_shared<StudyBackGround>();
        addChildAt(m_studyBg, 0);
    }
    if (m_card) m_card->dispose();
    m_card = std::make_shared<Card>();
    m_card->setName(QStringLiteral("card"));
    m_layer2->addChild(m_card);
    const Card::SetUp setUp = m_card->setData(ctrl.cardData);
    if (setUp != Card::SetUp::Ready) {
        // A card no template can ask is left out of this wave: the card goes, the study moves on.
        m_card->dispose();
        later(0, [this] { send(ZelCMD::STUDY_NEXT_CARD); });
        return;
    }
    m_current = m_card;
    m_card->driveIn();
    m_card->setCover();
}

void StudyMobile::clear() {
    removeEvents();
    disposeCurrent();
    for (auto* field : {&m_setAim, &m_viewAim, &m_studyFinish, &m_waveReady}) {
        if (*field) (*field)->dispose();
        field->reset();
    }
    if (m_card) m_card->dispose();
    m_card.reset();
    if (m_studyBg) m_studyBg->dispose();
    m_studyBg.reset();
    for (auto* field : {&m_studyStop, &m_finishAim}) {
        if (*field) (*field)->dispose();
        field->reset();
    }
    if (m_top) m_top->dispose();
    m_top.reset();
    m_isReviewBg = false;
    removeChildren();
}

void StudyMobile::reset() {
    clear();
    build();
}

void StudyMobile::pressNumber(int keyCode) {
    if (m_card && m_current == m_card) m_card->pressNumber(keyCode);
}

void StudyMobile::pressEnter() {
    if (m_card && m_current == m_card) m_card->pressEnter();
    if (m_waveReady && m_current == m_waveReady)
        if (auto step = std::dynamic_pointer_cast<StudyStepScreen>(m_waveReady)) step->pressEnter();
}

void StudyMobile::pressEtc(int keyCode) {
    if (m_card && m_current == m_card) m_card->pressEtc(keyCode);
}

void StudyMobile::fadeOutCard() {
    if (m_card) m_card->driveOut();
}
void StudyMobile::fadeQuickOutCard() {
    if (m_card) m_card->driveOutReviewNext();
}
void StudyMobile::setCardBgType(int code) {
    if (m_card) m_card->setBg(code);
}
void StudyMobile::setCardBgVisible(bool on) {
    if (!m_card) return;
    if (on) m_card->bgOn();
    else m_card->bgOff();
}
void StudyMobile::enterCard() {
    if (m_card) m_card->clickEnter();
}
void StudyMobile::clearCard() {
    if (m_card) m_card->dispose();
    send(ZelCMD::STUDY_NEXT_CARD);
}
void StudyMobile::swipeReviewCardOn() {
    if (m_card) m_card->swipeReviewOn();
}
void StudyMobile::swipeReviewCardOff() {
    if (m_card) m_card->swipeReviewOff();
}
void StudyMobile::iconGrow(bool init) {
    if (m_card) m_card->iconGrow(init);
}

void StudyMobile::dispose() {
    if (!isDisposed()) clear();
    Study::dispose();
}

} // namespace zel
