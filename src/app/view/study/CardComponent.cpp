/*
 * Gives card templates their shared buttons, remaining-cards icon, point codes and the path from
 * an answer to its check. answer records the pick, waits for the word's sound and then a delay,
 * and reports the check; forgetEnding takes the same path for a starred card, as a miss, and may
 * replace a check already pending. Flags that are not cleared here let each path start once, so
 * one object serves one judgement. Events leave through report, and the current card comes from
 * ZelCtrl.
 */
#include "app/view/study/CardComponent.h"

#include "app/consts/StudyView.h"
#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/PointData.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/WordClassMini.h"
#include "korvane7/system/Log.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

namespace {
using korvane7::Log;
} // namespace

CardComponent::CardComponent() {
    iconPanel = std::make_shared<rt::Sprite>();
    iconPanel->setName(QStringLiteral("iconPanel"));
    addChild(iconPanel);
}

// Takes only the buttons that exist at this moment, so they must be made before the call; the
// forget button gets the motion on the phone alone.
void CardComponent::stand() {
    korvane7::BtnMotionBundle::Buttons buttons;
    if (m_moreBtn) buttons.append(m_moreBtn);
    if (m_forgetBtn && isMobile) buttons.append(m_forgetBtn);
    if (m_enterBtn) buttons.append(m_enterBtn);
    m_btnMotion.addBtns(buttons);
}

void CardComponent::removeBtnsMotion() { m_btnMotion.removeBtns(); }

void CardComponent::addPointData(const QString& code, bool sendNow) {
    if (!m_pointList) m_pointList = std::make_shared<QStringList>();
    Log::send(QStringLiteral("addPointData : ") + code);
    m_pointList->append(code);
    // Sends the whole list, including codes added earlier without sendNow.
    if (sendNow) showPointList();
}

void CardComponent::showPointList() {
    // Once the codes are taken out, the later call from eventCheckAnswer finds the list empty and
    // sends nothing twice.
    if (!m_pointList || m_pointList->isEmpty()) {
        Log::send(QStringLiteral("not Point List : return"));
        return;
    }
    // The study view takes the codes out of this very list as it keeps them.
    report(StudyView::EVENT_SEND_POINT_LIST, m_pointList);
}

void CardComponent::setIcon() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    if (ctrl.isReviewWave()) return;
    // setIsStar calls this again, so the old icon has to go before a new one is added.
    if (m_remain) m_remain->dispose();
    m_remain = std::make_shared<IconRemainCard>();
    // Four cards in the deck wave show 5; no deck wave shows 1.
    m_remain->setData(uint(ctrl.deckWave ? ctrl.deckWave->size() : 0) + 1);
    if (isMobile) {
        m_remain->setX(64);
        m_remain->setY(ctrl.isSL ? 164 : 194);
    } else {
        m_remain->setX(307);
        m_remain->setY(ctrl.isSL ? 204 : 186);
    }
    iconPanel->addChild(m_remain);
}

void CardComponent::removeIcons() {
    if (m_remain) m_remain->dispose();
    m_remain.reset();
}

void CardComponent::makeForgetBtn() {
    if (m_forgetBtn) return;
    m_forgetBtn = std::make_shared<ForgetBtn>();
    m_forgetBtn->setName(QStringLiteral("forgetBtn"));
    m_forgetBtn->setX(getForgetPositionX());
    m_forgetBtn->setY(getForgetPositionY());
    if (!isMobile) {
        m_forgetBtn->setScaleX(0.8);
        m_forgetBtn->setScaleY(0.8);
    }
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    // Frame 1 means starred and 2 not. getEnabledForgetBtn reads the state back from the frame, so
    // the frame must follow the card's pin.
    m_forgetBtn->gotoAndStop(card && card->isPin() ? 1 : 2);
    m_forgetBtn->setButtonMode(true);
    m_forgetBtn->addEventListener(rt::MouseEvent::CLICK, this, &CardComponent::onForgetClick);
    addChild(m_forgetBtn);
}

void CardComponent::removeForgetBtn() {
    if (!m_forgetBtn) return;
    m_forgetBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CardComponent::onForgetClick);
    m_forgetBtn->dispose();
    m_forgetBtn.reset();
}

void CardComponent::setEnableForgetBtn(bool on) {
    if (m_forgetBtn) m_forgetBtn->setMouseEnabled(on);
}

bool CardComponent::getEnabledForgetBtn() const { return m_forgetBtn && m_forgetBtn->currentFrame() == 1; }

void CardComponent::onForgetClick() {
    if (isDisposed()) return;
    // This toggle only decides whether the point code is sent; what the tap does depends on the
    // card's own pin, in forget.
    isSelectPin = !isSelectPin;
    if (isSelectPin) addPointData(PointData::PIN_SELECT, true);
    forget();
}

void CardComponent::forget() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    // A tap on a starred card just removes the star, and the question goes on; on an unstarred
    // card it gives the question up as a miss.
    if (card && card->isPin()) setIsStar(false);
    else forgetEnding();
}

// Keeps the card's pin, the button frame, the icon and the background in step; changing one alone
// would let them disagree.
void CardComponent::setIsStar(bool on) {
    if (const WordCardPtr& card = ZelCtrl::gi().cardData) card->setIsPin(on);
    if (m_forgetBtn) m_forgetBtn->gotoAndStop(on ? 1 : 2);
    setIcon();
    report(StudyView::EVENT_CHANGE_BG, on ? StudyView::BG_STUDY_PIN : StudyView::BG_STUDY);
}

void CardComponent::makeMoreBtn() {
    if (m_moreBtn) return;
    m_moreBtn = std::make_shared<MoreBtn>();
    m_moreBtn->setName(QStringLiteral("moreBtn"));
    m_moreBtn->setX(600);
    m_moreBtn->setY(1195);
    addChild(m_moreBtn); // its click does nothing
}

void CardComponent::removeMoreBtn() {
    if (m_moreBtn) m_moreBtn->dispose();
    m_moreBtn.reset();
}

void CardComponent::setEnableMoreBtn(bool on) {
    if (m_moreBtn) m_moreBtn->setMouseEnabled(on);
}

void CardComponent::makeEnterBtn() {
    if (m_enterBtn) return;
    m_enterBtn = std::make_shared<EnterBtn>();
    m_enterBtn->setName(QStringLiteral("enterBtn"));
    m_enterBtn->setX(getEnterPositionX());
    m_enterBtn->setY(getEnterPositionY());
    m_enterBtn->setButtonMode(true);
    m_enterBtn->addEventListener(rt::MouseEvent::CLICK, this, &CardComponent::onEnterClick);
    addChild(m_enterBtn);
}

void CardComponent::removeEnterBtn() {
    if (!m_enterBtn) return;
    m_enterBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CardComponent::onEnterClick);
    m_enterBtn->dispose();
    m_enterBtn.reset();
}

void CardComponent::setEnableEnterBtn(bool on) {
    if (m_enterBtn) m_enterBtn->setMouseEnabled(on);
}

void CardComponent::onEnterClick() { onClickEnterEH(); }

void CardComponent::onClickEnterEH() { report(StudyView::EVENT_CLICK_ENTER); }

void CardComponent::eventClearTimer() { report(StudyView::EVENT_TIME_CLEAR); }

void CardComponent::eventCheckAnswer() {
    // The points go out before the check is reported.
    showPointList();
    report(StudyView::EVENT_CHECK_ANSWER);
}

void CardComponent::answer(bool right, bool longTermPoints) {
    if (isDisposed() || m_answerStarted) return;
    // A copy of the pointer, so the delayed steps write to this card even if ZelCtrl has moved on
    // to another.
    const WordCardPtr card = ZelCtrl::gi().cardData;
    if (!card) return;
    m_answerStarted = true;
    isLockEvent = true;
    eventClearTimer();
    // Card::driveOut reads this to choose the side. It keeps the pick even when the star turns the
    // result into a miss.
    card->isRightMove = right;
    // With the star showing, even a right pick ends as a miss and earns no points here.
    if (getEnabledForgetBtn()) {
        forgetEnding();
        return;
    }
    if (right) {
        addPointData(longTermPoints && ZelCtrl::gi().isSL ? PointData::STUDY_LONG_CORRECT : PointData::CORRECT_SHORT_WAVE);
        // Reached by a starred card only when no forget button shows the star.
        if (card->isPin()) addPointData(PointData::PIN_STUDY_CORRECT);
        report(StudyView::EVENT_DECK_ICON_UP);
    } else {
        showAnswer();
    }
    showPointList();
    // Two waits in a row: the word's sound, then the check delay. forgetEnding has to be able to
    // stop either.
    afterWordSound([this, card, right] {
        m_pendingCheck = rt::TimerHandle::timeout(
            checkDelayMs(right),
            [this, card, right] {
                // Written only when the check is due, so a star tap during the wait leaves no
                // right result behind.
                card->isCorrect = right;
                eventCheckAnswer();
            },
            this);
    });
}

int CardComponent::checkDelayMs(bool) const { return int(ZelValues::SET_TIME_NEXT_COMMAND); }

void CardComponent::forgetEnding() {
    // Tests its own flag and not m_answerStarted, because it must still run after answer has
    // begun.
    if (isDisposed() || m_forgetStarted) return;
    const WordCardPtr card = ZelCtrl::gi().cardData;
    if (!card) return;
    // A star tap after a pick takes over the answer's pending check: one check, as a miss.
    m_forgetStarted = true;
    m_answerStarted = true;
    isLockEvent = true;
    // The answer may be waiting on the timer or still on the sound; both are dropped, or a second
    // check would follow.
    m_pendingCheck.reset();
    stopWordWait();
    // No button on the card takes another click from here on.
    setMouseChildren(false);
    setIsStar(true);
    eventClearTimer();
    showAnswer();
    card->isCorrect = false;
    afterWordSound([this, card] {
        card->isCorrect = false;
        m_pendingCheck = rt::TimerHandle::timeout(FORGET_DELAY_MS, [this] { eventCheckAnswer(); }, this);
    });
}

// Holds one waiting step at a time; a new call discards the previous one. The listener is added
// before the sound is asked for, so a completion that comes at once is not missed.
void CardComponent::afterWordSound(std::function<void()> then) {
    stopWordWait();
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    m_afterWord = std::move(then);
    WaveSounds& sounds = WaveSounds::gi();
    m_wordWait = sounds.addEventListener(
        WaveSounds::SOUND_COMPLETE,
        [this](rt::Event&) {
            // Moved out first because stopWordWait empties m_afterWord. The listener is gone
            // before the step runs, so the step runs once and may start a new wait itself.
            auto next = std::move(m_afterWord);
            stopWordWait();
            if (next && !isDisposed()) next();
        },
        this);
    sounds.findPlay(card ? card->wIdx : 0);
}

void CardComponent::stopWordWait() {
    if (m_wordWait) WaveSounds::gi().removeEventListener(m_wordWait);
    // 0 stands for no listener, which makes repeated calls harmless.
    m_wordWait = 0;
    m_afterWord = nullptr;
}

void CardComponent::later(int ms, std::function<void()> fn) {
    // These timers share m_timers, so dispose can drop all that are pending.
    m_timers.timeout(ms, std::move(fn), this);
}

void CardComponent::dispose() {
    if (isDisposed()) return;
    // Waits and timers stop first, so that no callback runs on a half-dismantled card; the motion
    // lets go of the buttons before they are disposed.
    stopWordWait();
    m_pendingCheck.reset();
    m_timers.clear();
    removeBtnsMotion();
    removeForgetBtn();
    removeEnterBtn();
    removeMoreBtn();
    removeIcons();
    CardTemplate::dispose();
}

} // namespace zel
