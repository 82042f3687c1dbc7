#pragma once

#include "app/consts/ComponentType.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/Card.h"
#include "app/view/study/Study.h"
#include "app/view/study/StudyMediator.h"
#include "korvane7/net/DataSubway.h"
#include "mvc/Facade.h"
#include "standin/StandinService.h"
#include "support/PersonJourney.h"
#include "support/UiDriver.h"

#include <QHash>
#include <QSet>
#include <QtTest>
#include <functional>
#include <optional>

namespace zeltest {

// What the learner gives a card in the whole-study runs: a scripted mix by the word, so that a run
// is the same every time.
enum class Give { Right, Wrong, Star };
inline Give scripted(const zel::WordCardData& card, int showing) {
    // A word's later showings are answered right, so that the lesson comes to its end.
    if (showing > 1) return Give::Right;
    if (card.wIdx % 5 == 2) return Give::Wrong;
    if (card.wIdx % 7 == 3 && !card.isPin()) return Give::Star;
    return Give::Right;
}

// Every card dealt (its latest copy by word) is stored by the stand-in as the engine left it; a
// long-term card last shown as a review keeps the deck it came from. Fails the running test where not.
inline void compareStoredWithEngine(const standin::Store::Rows& stored, const QHash<uint, zel::WordCardPtr>& dealt,
                                    bool longTerm, const QSet<uint>& reviewedLast) {
    QHash<uint, standin::Store::Row> byWord;
    for (const auto& row : stored) byWord.insert(row.value(QStringLiteral("word_idx")).toUInt(), row);
    QVERIFY(!dealt.isEmpty());
    for (auto it = dealt.cbegin(); it != dealt.cend(); ++it) {
        const zel::WordCardData& card = *it.value();
        const QString word = QString::number(card.wIdx);
        QVERIFY2(byWord.contains(it.key()), qPrintable(word));
        const auto& row = byWord[it.key()];
        QCOMPARE(row.value(QStringLiteral("deck")).toString() + word, card.deck + word);
        QCOMPARE(row.value(QStringLiteral("correct_amt")).toUInt(), card.cntCorrect);
        QCOMPARE(row.value(QStringLiteral("wrong_amt")).toUInt(), card.cntWrong);
        if (longTerm && reviewedLast.contains(card.wIdx)) continue;
        QCOMPARE(row.value(QStringLiteral("deck_pre")).toString() + word, card.prevDeck + word);
    }
}

// The study screen's view of either form, or null.
inline std::shared_ptr<zel::Study> studyView() {
    auto mediator = mvc::Facade::instance().retrieveMediatorAs<zel::StudyMediator>(zel::StudyMediator::NAME);
    return mediator ? mediator->study() : nullptr;
}

// The stand-in's stored cards of a member.
inline standin::Store::Rows storedCards(standin::StandinService& service, qint64 memIdx) {
    return service.store()
        .select(QStringLiteral("SELECT * FROM member_cards WHERE member_idx = ?"), {memIdx})
        .value_or(standin::Store::Rows{});
}

// A whole study on screen from its first card to its end, each card answered by the script: what
// the runs keep of the cards dealt, and the loop that meets the study's screens and popups. A run
// gives only its way of answering one card (by taps, by the keys).
class WholeStudyRun {
public:
    // The card on show, the template it stands on and what the script gives it.
    struct Turn {
        std::shared_ptr<zel::CardTemplate> component;
        zel::WordCardPtr card;
        Give give;
    };

    explicit WholeStudyRun(UiDriver& ui) : m_ui(ui) {}

    // The card on show when it stands still and has not been answered yet, written down as dealt;
    // none while it moves, between cards and once answered.
    std::optional<Turn> cardToAnswer() {
        const auto view = studyView();
        const auto card = view ? view->card() : nullptr;
        const auto component = card ? card->component() : nullptr;
        if (!component || !component->parent() || component == m_answered.lock() || card->isMovingX() ||
            std::abs(card->y()) > 0.5 || !zel::ZelCtrl::gi().cardData)
            return std::nullopt;
        m_answered = component;
        const zel::WordCardPtr dealt = zel::ZelCtrl::gi().cardData;
        m_dealt.insert(dealt->wIdx, dealt);
        const int showing = ++m_showings[dealt->wIdx];
        if (zel::ZelCtrl::gi().isSL) {
            if (dealt->componentType == zel::ComponentType::REVIEW) m_reviewedLast.insert(dealt->wIdx);
            else m_reviewedLast.remove(dealt->wIdx);
        }
        return Turn{component, dealt, scripted(*dealt, showing)};
    }

    // Studies until `end` (a step screen's name) shows: the wave-ready screen's start (`startWave`,
    // when it takes one), a new aim when the day's aim is reached, the shell's popups, and every card
    // (`answer`, false when a person could not do what the script asks).
    bool studyUntil(const QString& end, const std::function<bool()>& startWave, const std::function<bool()>& answer) {
        const QString endPath = QStringLiteral("study.") + end;
        for (qint64 spent = 0; spent < 30 * 60 * 1000; spent += 50) {
            if (m_ui.isShown(endPath)) return true;
            if (!startWave()) return false;
            for (const char* button : {"study.PopupFinishAim.goStudyContinueBtn", "PopupLevelUp.btnOk", "CoinGetPopup.keepBtn",
                                       "CoinGetPopupB.keepBtn"})
                if (m_ui.canTap(QString::fromLatin1(button)) && !m_ui.tap(QString::fromLatin1(button))) return false;
            if (m_ui.isShown(QStringLiteral("study.SetAim")) && m_ui.canTap(QStringLiteral("study.SetAim.word0")) &&
                !journey::setAim(m_ui, 50))
                return false;
            if (!answer()) return false;
            m_ui.advance(50);
        }
        // Where it stands, for the failure's message.
        const auto view = studyView();
        const auto card = view ? view->card() : nullptr;
        const zel::WordCardPtr& onShow = zel::ZelCtrl::gi().cardData;
        return m_ui.waitUntil([] { return false; }, 1,
                              QStringLiteral("the study's end (%1); the card on show: %2 %3, %4").arg(end,
                                  onShow ? onShow->componentType : QStringLiteral("none"), onShow ? onShow->eng : QString(),
                                  card && card->component() ? QStringLiteral("built") : QStringLiteral("no template")));
    }

    // Until the study's uploads have all been answered.
    bool uploadsDone() {
        return m_ui.waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000, QStringLiteral("the uploads"));
    }

    // Every card dealt is stored by the stand-in as the engine left it.
    void compareStored(standin::StandinService& service, qint64 memIdx, bool longTerm) const {
        compareStoredWithEngine(storedCards(service, memIdx), m_dealt, longTerm, m_reviewedLast);
    }

    const QHash<uint, zel::WordCardPtr>& dealt() const { return m_dealt; }
    int showings(uint word) const { return m_showings.value(word); }

private:
    UiDriver& m_ui;
    QHash<uint, zel::WordCardPtr> m_dealt; // the latest copy of every card dealt
    QHash<uint, int> m_showings;
    QSet<uint> m_reviewedLast;             // long-term cards whose last showing was a review
    std::weak_ptr<zel::CardTemplate> m_answered;
};

} // namespace zeltest
