#pragma once

#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/StudyProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/Flow.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/model/vo/PointData.h"
#include "mvc/Facade.h"
#include "mvc/Mediator.h"
#include "runtime/core/Clock.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace zeltest {

// Plays the study screen's part without a view: it answers the notifications a study screen
// receives as the screen does (reset, aim screen, wave-ready screen with its polling, card with
// its template's result, slide-out, stop and finish) and sends what the screen sends, on the run's
// clock. The answers follow a scripted rule.
class ScriptedStudyScreen : public mvc::Mediator {
public:
    enum class Answer { Right, Wrong, Star };
    // The answer to the card on screen; `times` counts this word's answers so far.
    using Rule = std::function<Answer(const zel::WordCardData& card, int times)>;

    static constexpr int THINK_MS = 500;
    static constexpr int SLIDE_MS = 300;
    static constexpr int READY_POLL_MS = 1000;

    explicit ScriptedStudyScreen(Rule rule) : Mediator(QStringLiteral("StudyMediator")), m_rule(std::move(rule)) {}

    // A screen to hand to ScreenTable::replaceMediator.
    static std::shared_ptr<ScriptedStudyScreen> make(Rule rule) { return std::make_shared<ScriptedStudyScreen>(std::move(rule)); }

    int aimChoice = 50;
    bool continueAfterAimPopup = false;

    // What happened.
    QStringList steps;     // the step screens shown, in order
    QString ended;         // "finish", "aim", "stop" or "" while the study runs
    int answers = 0;
    int waves = 0;
    int reviewWaves = 0;
    int bundles = 0;
    bool disposed = false;
    QHash<uint, zel::WordCardPtr> answered; // every card answered, latest object per word
    QHash<uint, int> timesAnswered;         // answers per word, review passes included
    QSet<uint> reviewedLast;                // words whose latest answer was a review pass
    QStringList templates;

    QStringList listNotificationInterests() const override {
        using zel::StudyView;
        return {StudyView::RESET,          StudyView::MAKE_SET_AIM,      StudyView::MAKE_STUDY_FINISH,
                StudyView::MAKE_POPUP_AIM_FINISH, StudyView::MAKE_WAVE_READY, StudyView::MAKE_CARD,
                StudyView::MAKE_STUDY_STOP, StudyView::EVENT_FADE_OUT_CARD, StudyView::EVENT_TIME_CLEAR,
                StudyView::FAIL_SEND_DATA, StudyView::REFRESH_RIGHT_INFO, StudyView::DISPOSE};
    }

    void handleNotification(const mvc::Notification& n) override {
        using zel::StudyView;
        const QString& name = n.getName();
        if (name == StudyView::RESET) {
            zel::ZelCtrl::gi().resetStudy();
            if (auto proxy = studyProxy()) proxy->reset();
        } else if (name == StudyView::MAKE_SET_AIM) {
            showStep(QStringLiteral("aim"));
            later(THINK_MS, [this] { chooseAim(); });
        } else if (name == StudyView::MAKE_STUDY_FINISH) {
            showStep(QStringLiteral("finish"));
            ended = QStringLiteral("finish");
        } else if (name == StudyView::MAKE_POPUP_AIM_FINISH) {
            showStep(QStringLiteral("aimPopup"));
            if (continueAfterAimPopup) later(THINK_MS, [this] { chooseAim(); });
            else ended = QStringLiteral("aim");
        } else if (name == StudyView::MAKE_WAVE_READY) {
            waveReady();
        } else if (name == StudyView::MAKE_CARD) {
            showCard();
        } else if (name == StudyView::MAKE_STUDY_STOP) {
            showStep(QStringLiteral("stop"));
            if (zel::ZelCtrl::gi().studyType == zel::ZelCtrl::STUDY_TYPE_DEFAULT)
                later(10, [this] { send(zel::ZelCMD::STUDY_STAND_WAVE); });
            else
                ended = QStringLiteral("stop");
        } else if (name == StudyView::EVENT_FADE_OUT_CARD) {
            later(SLIDE_MS, [this] { send(zel::ZelCMD::STUDY_NEXT_CARD); });
        } else if (name == StudyView::FAIL_SEND_DATA) {
            steps.append(QStringLiteral("failSend"));
        } else if (name == StudyView::DISPOSE) {
            disposed = true;
            clearTimers();
        }
    }

    // The same screen may be shown again by a later study start; what it recorded is kept.
    void onRegister() override {
        disposed = false;
        ended.clear();
    }
    void onRemove() override { clearTimers(); }

private:
    static std::shared_ptr<zel::StudyProxy> studyProxy() {
        return mvc::Facade::instance().retrieveProxyAs<zel::StudyProxy>(zel::StudyProxy::NAME);
    }

    void send(const QString& name, std::any body = {}) {
        if (!disposed) mvc::Facade::instance().sendNotification(name, std::move(body));
    }
    void later(int ms, std::function<void()> fn) {
        m_timers.push_back(rt::Clock::instance().setTimeout(ms, std::move(fn), this));
    }
    void clearTimers() {
        for (rt::TimerId id : m_timers) rt::Clock::instance().clear(id);
        m_timers.clear();
        rt::Clock::instance().clear(m_poll);
        m_poll = 0;
    }
    // A new step screen replaces the one shown, and with it the wave-ready screen's polling.
    void showStep(const QString& step) {
        steps.append(step);
        rt::Clock::instance().clear(m_poll);
        m_poll = 0;
    }

    void chooseAim() {
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.isNeedSetAim = false;
        ctrl.setTodayAim(ctrl.todayAim() + aimChoice);
        ctrl.fromWhere = QStringLiteral("SetAim");
        send(zel::ZelCMD::COMMON_REQUEST,
             zel::CommonRequestData(zel::CommonRequestData::AIM, QString::number(aimChoice),
                                    QString::number(ctrl.todayAim()), zel::NextStep::STAND_WAVE));
    }

    void waveReady() {
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        showStep(ctrl.isReviewWave() ? QStringLiteral("reviewWave") : QStringLiteral("waveReady"));
        ++waves;
        if (ctrl.isReviewWave()) {
            ++reviewWaves;
            later(10, [this] { send(zel::ZelCMD::STUDY_NEXT_CARD); });
            return;
        }
        m_poll = rt::Clock::instance().setInterval(READY_POLL_MS, [this] { pollReady(); }, this);
    }

    void pollReady() {
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        const bool collected = ctrl.isFlowCollectOk;
        bool start = collected && ctrl.isLastWord;
        if (!start && collected && ctrl.isSoundLoadComplete && ctrl.deckWave->size() == 1) {
            ctrl.isLastWord = true;
            start = true;
        }
        if (!start) start = collected && ctrl.isSoundLoadComplete;
        if (!start) return;
        rt::Clock::instance().clear(m_poll);
        m_poll = 0;
        send(zel::ZelCMD::STUDY_NEXT_CARD);
    }

    void showCard() {
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        showStep(QStringLiteral("card"));
        const zel::WordCardPtr card = ctrl.cardData;
        if (!card || !ctrl.flow) return;
        const QString deck = card->deck.isEmpty() ? card->prevDeck : card->deck;
        card->componentType = ctrl.flow->getComponentType(*card, deck);
        templates.append(card->componentType);
        if (ctrl.isSL) card->setIsPin(false);
        if (card->componentType == zel::ComponentType::REVIEW && card->cntComboP > 4) card->setIsPin(false);
        later(THINK_MS, [this, card] { answer(card); });
    }

    void answer(const zel::WordCardPtr& card) {
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        if (card->componentType == zel::ComponentType::LINK && ctrl.isSL) {
            answerLinked(card);
            return;
        }
        const bool review = card->componentType == zel::ComponentType::REVIEW;
        const Answer given = m_rule(*card, timesAnswered.value(card->wIdx));
        ++answers;
        if (review) {
            reviewedLast.insert(card->wIdx);
            // The review template passes the card on to the right and keeps the earlier result.
            card->isRightMove = true;
        } else {
            reviewedLast.remove(card->wIdx);
            card->isCorrect = given == Answer::Right;
            card->isRightMove = card->isCorrect;
            if (given == Answer::Star) card->setIsPin(true);
            if (given == Answer::Right)
                send(zel::ZelCMD::STUDY_KEEP_POINT, ctrl.isSL ? zel::PointData::STUDY_LONG_CORRECT
                                                              : zel::PointData::CORRECT_SHORT_WAVE);
        }
        answered.insert(card->wIdx, card);
        ++timesAnswered[card->wIdx];
        send(zel::ZelCMD::STUDY_CHECK_ANSWER);
    }

    // The line-linking exercise takes up to three more L2 cards out of the wave and answers them
    // together: matched pairs first, then, after the first wrong pair, every card left unmatched.
    void answerLinked(const zel::WordCardPtr& first) {
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        zel::WordCardList cards{first};
        zel::WordCardList& wave = *ctrl.deckWave;
        for (qsizetype passes = wave.size(); passes > 0 && cards.size() < 4; --passes) {
            zel::WordCardPtr next = wave.takeFirst();
            if (next && next->deck == zel::DeckType::DECKL2) cards.append(next);
            else wave.append(next);
        }
        ++bundles;
        bool failed = false;
        for (const zel::WordCardPtr& card : cards) {
            failed = failed || m_rule(*card, timesAnswered.value(card->wIdx)) != Answer::Right;
            ++answers;
            card->isCorrect = !failed;
            card->isRightMove = !failed;
            card->componentType = zel::ComponentType::LINK;
            reviewedLast.remove(card->wIdx);
            answered.insert(card->wIdx, card);
            ++timesAnswered[card->wIdx];
            if (!failed) send(zel::ZelCMD::STUDY_KEEP_POINT, zel::PointData::CORRECT_LINK);
        }
        ctrl.bundle->append(cards);
        send(zel::ZelCMD::STUDY_CHECK_ANSWER);
    }

    Rule m_rule;
    std::vector<rt::TimerId> m_timers;
    rt::TimerId m_poll = 0;
};

} // namespace zeltest
