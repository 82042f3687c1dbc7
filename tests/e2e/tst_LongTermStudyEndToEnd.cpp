#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/DeckType.h"
#include "app/consts/ZelCMD.h"
#include "app/view/study/template/Link.h"
#include "app/view/study/template/SentenceScramble.h"
#include "korvane7/net/DataSubway.h"
#include "standin/StandinService.h"
#include "support/LongTermTaps.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"
#include "support/AppRun.h"

#include <QtTest>

using namespace zel;
using zeltest::LongTermTaps;
using zeltest::UiDriver;

// A long-term study from the library's lesson menu, by taps only, against the stand-in in-process:
// the learner's L1 cards come as sentence scrambles and the L2 cards as linking exercises of four;
// each answer reaches the service's store, and a card whose example gives no sentence is reported to
// the service's card-error board and passed over.
class tst_LongTermStudyEndToEnd : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run;
    std::shared_ptr<zeltest::NoteRecorder> m_notes;

    UiDriver& ui() { return *m_run.ui; }
    standin::Store& store() { return m_run.app.service().store(); }
    QString deckOf(int word) {
        const auto row = store().selectOne(
            QStringLiteral("SELECT deck FROM member_cards WHERE member_idx = 1002 AND word_idx = ?"), {word});
        return row && !row->isEmpty() ? row->value(QStringLiteral("deck")).toString() : QString();
    }
    QList<int> wordsIn(const QString& deck) {
        QList<int> words;
        const auto rows = store().select(
            QStringLiteral("SELECT word_idx FROM member_cards WHERE member_idx = 1002 AND deck = ? ORDER BY word_idx"), {deck});
        for (const auto& row : rows.value_or(standin::Store::Rows{})) words << row.value(QStringLiteral("word_idx")).toInt();
        return words;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_run.setUp());
        m_notes = zeltest::NoteRecorder::install({ZelCMD::COMMON_REQUEST, ZelCMD::STUDY_CHECK_ANSWER});
    }
    void cleanup() {
        m_notes.reset();
        m_run.tearDown();
    }

    void sentenceAndLinkCardsAnsweredByTapsReachTheService() {
        // Lesson 1001 of the learner: twelve L1 cards, and its eight short-term cards made due L2.
        QVERIFY(store().exec(QStringLiteral(
            "UPDATE member_cards SET deck = 'L2', last_dt = '20250101090000' WHERE member_idx = 1002 AND deck = 'D8'")));
        const QList<int> l1 = wordsIn(DeckType::DECKL1);
        const QList<int> l2 = wordsIn(DeckType::DECKL2);
        QCOMPARE(l1.size(), 12);
        QCOMPARE(l2.size(), 8);
        // One L1 word whose example has no chunks: no exercise can be built of it.
        const int broken = l1.first();
        QVERIFY(store().exec(QStringLiteral("UPDATE words SET example2 = '' WHERE idx = ?"), {broken}));

        QVERIFY(m_run.startSignedIn(QStringLiteral("learner"), QStringLiteral("learner1234")));
        QVERIFY2(zeltest::journey::openLibrary(ui()), qPrintable(ui().error()));
        QVERIFY2(LongTermTaps::startFromLesson(ui()), qPrintable(ui().error()));

        QSet<uint> sentences;
        QSet<uint> linked;
        int links = 0;
        for (int card = 0; card < 40 && (links < 2 || sentences.size() < 11); ++card) {
            QVERIFY2(LongTermTaps::toNextCard(ui(), {QStringLiteral("SentenceScramble"), QStringLiteral("Link")}),
                     qPrintable(ui().error()));
            const uint dealt = ZelCtrl::gi().cardData->wIdx;
            QVERIFY(int(dealt) != broken); // never shown
            if (const auto s = ui().findAs<SentenceScramble>(QStringLiteral("SentenceScramble")); s && ui().isShown(QStringLiteral("SentenceScramble"))) {
                QVERIFY2(LongTermTaps::solve(ui(), *s), "the sentence's tiles could not be tapped in order");
                sentences.insert(dealt);
                ZEL_UI(ui(), waitUntil([&s] { return !s->stage(); }, 20000, QStringLiteral("the sentence card gone")));
            } else {
                const auto link = ui().findAs<Link>(QStringLiteral("Link"));
                QVERIFY(link);
                QCOMPARE(link->cardCount(), 4);
                QVERIFY2(LongTermTaps::solve(ui(), *link), qPrintable(ui().error()));
                for (const WordCardPtr& c : *ZelCtrl::gi().bundle) linked.insert(c->wIdx);
                ++links;
                ZEL_UI(ui(), waitUntil([&link] { return !link->stage(); }, 20000, QStringLiteral("the link card gone")));
            }
        }
        QCOMPARE(links, 2);
        QCOMPARE(sentences.size(), 11);
        QCOMPARE(linked.size(), 8);
        ZEL_UI(ui(), waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000, QStringLiteral("the uploads")));

        // Every card answered right went up a long-term deck in the service's store.
        for (uint w : std::as_const(sentences)) QCOMPARE(deckOf(int(w)), DeckType::DECKL2);
        for (uint w : std::as_const(linked)) QCOMPARE(deckOf(int(w)), DeckType::DECKL3);
        // The card without a sentence kept its deck, and the service keeps its report.
        QCOMPARE(deckOf(broken), DeckType::DECKL1);
        const auto report = store().selectOne(
            QStringLiteral("SELECT board_idx, member_idx, content FROM board_posts WHERE content LIKE ?"),
            {QString::number(broken) + QStringLiteral("|%")});
        QVERIFY(report && !report->isEmpty());
        QCOMPARE(report->value(QStringLiteral("content")).toString(), QString::number(broken) + QStringLiteral("|자동오류신고 예문2 오류"));
        QCOMPARE(report->value(QStringLiteral("board_idx")).toInt(), 4);
        QCOMPARE(report->value(QStringLiteral("member_idx")).toInt(), 1002);
    }
};

QTEST_MAIN(tst_LongTermStudyEndToEnd)
#include "tst_LongTermStudyEndToEnd.moc"
