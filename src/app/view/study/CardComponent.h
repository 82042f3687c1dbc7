#pragma once

#include "app/view/kit/SymbolView.h"
#include "app/view/kit/TimerSet.h"
#include "app/view/study/CardTemplate.h"
#include "app/view/study/EnterBtn.h"
#include "app/view/study/ForgetBtn.h"
#include "app/view/study/MoreBtn.h"
#include "korvane7/viewControl/BtnMotionBundle.h"
#include "runtime/core/Clock.h"
#include "runtime/core/EventDispatcher.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace zel {

class IconRemainCard;

// The base of every exercise template: the star, Enter and more buttons, the remaining-card badge,
// the pending point list and the result protocol every template ends a card by.
//
//   A. answer(right): lock, clear the timer, isRightMove = right; with the star on, the forget
//      ending instead; right: queue 14 (12 in long-term study, when the template serves it) and 2
//      for a starred card, move the deck icon; wrong: showAnswer(); send the points; after the word
//      sound and 100 ms isCorrect = right and the check.
//   B. forgetEnding(): pointer off, star on, clear the timer, showAnswer(), isCorrect false; after
//      the word and 500 ms the check.
//   C-E. a template may report EVENT_CHECK_ANSWER itself (review, bundle) or end the card with
//      STUDY_NEXT_CARD (an exercise it cannot build).
//
// Whatever is pressed after an answer, the card is checked once: a second answer or a star tap
// while the word plays takes over the pending check (a starred card is then booked as a miss)
// instead of adding one, and report() lets one EVENT_CHECK_ANSWER through per card.
class CardComponent : public CardTemplate {
public:
    static constexpr int FORGET_DELAY_MS = 500;

    CardComponent();

    bool isPressKeyEnabled = false;
    bool isLockEvent = false;
    bool isSelectPin = false;

    int getForgetPositionX() const { return isMobile ? 670 : 890; }
    int getForgetPositionY() const { return isMobile ? 1246 : 817; }
    int getEnterPositionX() const { return isMobile ? 374 : 615; }
    int getEnterPositionY() const { return isMobile ? 1243 : 816; }

    // Arms the press motion of the buttons made so far (more, star on the phone, Enter).
    void stand();
    void removeBtnsMotion() override;

    void addPointData(const QString& code, bool sendNow = false);
    void showPointList();
    std::shared_ptr<QStringList> pointList() const { return m_pointList; }

    void setIcon() override;
    void removeIcons();
    std::shared_ptr<IconRemainCard> remain() const { return m_remain; }

    void makeForgetBtn();
    void removeForgetBtn();
    void setEnableForgetBtn(bool on);
    bool getEnabledForgetBtn() const;
    void setIsStar(bool on);
    std::shared_ptr<ForgetBtn> forgetBtn() const { return m_forgetBtn; }

    void makeMoreBtn();
    void removeMoreBtn();
    void setEnableMoreBtn(bool on);
    void makeEnterBtn();
    void removeEnterBtn();
    void setEnableEnterBtn(bool on);
    std::shared_ptr<EnterBtn> enterBtn() const { return m_enterBtn; }
    std::shared_ptr<MoreBtn> moreBtn() const { return m_moreBtn; }

    void eventClearTimer();
    void eventCheckAnswer();

    // Ways A and B, for the templates.
    void answer(bool right, bool longTermPoints = false);
    void forgetEnding();
    // Whether an answer (or the forget ending) is under way or done.
    bool isAnswerStarted() const { return m_answerStarted; }

    void dispose() override;

protected:
    // The star pressed (or the key 0): on a starred card only unstar it, else the forget ending.
    virtual void forget();
    virtual void showAnswer() {}
    virtual void onClickEnterEH();
    // The wait between the word's sound and the check of an answer.
    virtual int checkDelayMs(bool right) const;
    // After the word of the card has been played (or the player gave up on it).
    void afterWordSound(std::function<void()> then);
    // A timer of this template, cleared by dispose.
    void later(int ms, std::function<void()> fn);

    std::shared_ptr<rt::Sprite> iconPanel;

private:
    void onForgetClick();
    void onEnterClick();
    void stopWordWait();

    std::shared_ptr<QStringList> m_pointList;
    std::shared_ptr<ForgetBtn> m_forgetBtn;
    std::shared_ptr<MoreBtn> m_moreBtn;
    std::shared_ptr<EnterBtn> m_enterBtn;
    std::shared_ptr<IconRemainCard> m_remain;
    korvane7::BtnMotionBundle m_btnMotion;
    TimerSet m_timers;
    rt::ListenerId m_wordWait = 0;
    std::function<void()> m_afterWord;
    rt::TimerHandle m_pendingCheck; // the protocol's last delay before the check
    bool m_answerStarted = false;
    bool m_forgetStarted = false;
};

} // namespace zel
