/*
 * Loads a study through the fixture's proxy and scripted replies, then checks the decks and the
 * aim in ZelCtrl, the words in AnswerMaker and the notes sent. A load is a chain in which each
 * request follows the reply before it: lesson record, progress, word list and aim for a lesson,
 * but just progress and aim for the long-term study. The tests therefore set their replies first,
 * start the load and then run once per expected reply. The last test covers the reset, which also
 * drops saves that are still waiting.
 */
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/ZelCMD.h"
#include "support/StudyFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace zel;
using zeltest::StudyFixture;

namespace {
// These are the notes the fixture records. A name missing here would not appear in the recorded
// names, so a check for its absence would prove nothing.
const QStringList HEARD{ZelCMD::STUDY_DATALOAD_FIN, BaseView::REMOVE_LOADING, BaseView::POPUP_OPEN};

QJsonObject progressRow(int word, const QString& deck) {
    return {{"LessonItemIdx", QString::number(word)}, {"LessonIdx", "96"}, {"DeckType", deck}, {"DeckTypePre", "D4"},
            {"LastDt", "20260104090000"}, {"CorrectAmt", "1"}, {"WrongAmt", "0"}, {"ComboInfo", "1i0i0"},
            {"SubInfo", "000000"}, {"Log", "NiknowiD8i"}};
}
// The English text carries the word's number, "word1" for 1, so a card can be traced back to its
// row.
QJsonObject wordRow(int word) {
    return {{"LessonItemIdx", QString::number(word)}, {"LessonIdx", "96"}, {"Eng", "word" + QString::number(word)},
            {"Kor", "뜻" + QString::number(word)}, {"Sound", ""}, {"Example", "a (word) here"}, {"ExampleKor", "예문"},
            {"Ord", "1"}};
}
// Empty rows still give the key with an empty list, which is a different case from a reply of "{}"
// without the key.
QByteArray keyed(const QString& key, const QJsonArray& rows) {
    return QJsonDocument(QJsonObject{{key, rows}}).toJson(QJsonDocument::Compact);
}
// The amount left ends up as currentAim and the whole one as todayAim.
QByteArray aimReply(const QString& regDt, const QString& left, const QString& whole) {
    return keyed("MemberAimGet", {QJsonObject{{"RegDt", regDt}, {"AimCntCd", left}, {"AimMaxCd", whole}}});
}
// Keeps the deck's order, so comparing the result checks the order of the cards as well as their
// presence.
QStringList words(const DeckPtr& deck) {
    QStringList out;
    for (const auto& c : *deck) out << QString::number(c->wIdx);
    return out;
}
} // namespace

// Loading a study: the member's progress merged with the lesson's words into the decks, the
// long-term cards of every lesson, and today's aim.
class tst_StudyLoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLessonsWordsAndProgressFillTheDecks() {
        StudyFixture f(HEARD);
        f.service.reply("MemberLessonItem.aspx",
                        keyed("MemberLessonItem", {progressRow(1, "D3"), progressRow(2, "S"), progressRow(3, "L0"),
                                                   progressRow(4, "X9"), progressRow(1, "D7"), progressRow(5, "L2"),
                                                   progressRow(9, "D2")}));
        f.service.reply("LessonItemList.aspx",
                        keyed("LessonItemList", {wordRow(1), wordRow(2), wordRow(3), wordRow(4), wordRow(5), wordRow(6)}));
        f.service.reply("MemberAimGet.aspx", aimReply("2026-01-05 07:00:00", "30", "50"));
        ZelCtrl& ctrl = ZelCtrl::gi();
        f.proxy->requestDefaultStudy("96");
        // Four requests follow one another, and each run brings in one reply.
        for (int i = 0; i < 4; ++i) f.run();
        QCOMPARE(f.service.requests, (QStringList{"MemberLessonSet.aspx", "MemberLessonItem.aspx", "LessonItemList.aspx",
                                                  "MemberAimGet.aspx"}));
        // The word list is asked for without the member's number; an empty string means that the
        // variable was not found.
        QCOMPARE(f.sent("LessonItemList.aspx", "MemIdx"), QString());
        QCOMPARE(f.proxy->lastRequestLessonCode, QStringLiteral("96"));
        // The first row of a word counts; "S", "L0" and unknown codes go with the new cards;
        // progress of a word the lesson no longer lists is dropped.
        QCOMPARE(words(ctrl.deck3), QStringList{"1"});
        QVERIFY(ctrl.deck7->isEmpty() && ctrl.deck2->isEmpty());
        // The order is that of the lesson's word list. Words 2, 3 and 4 come from "S", "L0" and
        // "X9", and word 6 has no progress row at all.
        QCOMPARE(words(ctrl.deckN), (QStringList{"2", "3", "4", "6"}));
        // The card's own code is rewritten as well, from "S" to "N".
        QCOMPARE(ctrl.deckN->at(0)->deck, QStringLiteral("N"));
        QCOMPARE(words(ctrl.deckL2), QStringList{"5"});
        // One card joins both replies: the English text comes from the word list, the log from the
        // progress row.
        QCOMPARE(ctrl.deck3->first()->eng, QStringLiteral("word1"));
        QCOMPARE(ctrl.deck3->first()->log, QStringLiteral("NiknowiD8i"));
        QVERIFY(!ctrl.isImpossibleDstudy());
        QCOMPARE(AnswerMaker::gi().engArray().size(), 6);
        QCOMPARE(ctrl.currentAim(), 30);
        QCOMPARE(ctrl.todayAim(), 50);
        QVERIFY(!ctrl.isNeedSetAim);
        QCOMPARE(f.notes->count(ZelCMD::STUDY_DATALOAD_FIN), 1);
    }

    // Impossible only when no word of the lesson is new or in a D deck (the lesson lists words 1 and 7).
    void shortTermStudyIsImpossibleOnlyWithoutNewOrShortTermCards_data() {
        QTest::addColumn<QStringList>("decks");
        QTest::addColumn<bool>("impossible");
        QTest::newRow("first study of the lesson") << QStringList{} << false;
        // Word 1 gets "L1"; word 7 has no progress and so is new, which keeps the short-term study
        // possible.
        QTest::newRow("one long-term, one new") << QStringList{"L1"} << false;
        QTest::newRow("long-term and mastered only") << QStringList{"L1", "M"} << true;
        QTest::newRow("one short-term card") << QStringList{"L1", "D8"} << false;
    }
    void shortTermStudyIsImpossibleOnlyWithoutNewOrShortTermCards() {
        QFETCH(QStringList, decks);
        QFETCH(bool, impossible);
        StudyFixture f(HEARD);
        // Starts from the opposite of the expected value, so the load has to set the flag in both
        // directions and a row cannot pass on a leftover.
        ZelCtrl::gi().setImpossibleDstudy(!impossible);
        // The decks of a row go to words 1 and 7 in this order, so a row may name two decks at
        // most.
        const int lessonWords[] = {1, 7};
        QJsonArray rows;
        for (int i = 0; i < decks.size(); ++i) rows.append(progressRow(lessonWords[i], decks.at(i)));
        f.service.reply("MemberLessonItem.aspx", keyed("MemberLessonItem", rows));
        f.service.reply("LessonItemList.aspx", keyed("LessonItemList", {wordRow(1), wordRow(7)}));
        f.proxy->requestDefaultStudy("96");
        for (int i = 0; i < 4; ++i) f.run();
        QCOMPARE(ZelCtrl::gi().isImpossibleDstudy(), impossible);
        if (decks.isEmpty()) QCOMPARE(words(ZelCtrl::gi().deckN), (QStringList{"1", "7"}));
    }

    void todaysAimIsReadOnlyFromToday_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("today");
        QTest::addColumn<bool>("needSetAim");
        // The fixture's clock stands on 2026-01-05, and the rows called today depend on that date.
        QTest::newRow("today, some left") << aimReply("2026-01-05 07:00:00", "12", "50") << 12 << 50 << false;
        // With nothing left, the whole amount of 80 is still read, but a new aim has to be set.
        QTest::newRow("today, used up") << aimReply("2026-01-05 07:00:00", "0", "80") << 0 << 80 << true;
        QTest::newRow("today, not a number") << aimReply("2026-01-05 07:00:00", "abc", "80") << 0 << 80 << true;
        QTest::newRow("another day") << aimReply("2026-01-04 23:00:00", "12", "50") << 0 << 0 << true;
        // The day number is the same, 5, so comparing the day alone would wrongly take this aim as
        // today's.
        QTest::newRow("same day of last month") << aimReply("2025-12-05 07:00:00", "12", "50") << 0 << 0 << true;
        // Without a date the 12 is ignored, just as for another day.
        QTest::newRow("no date") << keyed("MemberAimGet", {QJsonObject{{"AimCntCd", "12"}}}) << 0 << 0 << true;
        QTest::newRow("no row") << keyed("MemberAimGet", {}) << 0 << 0 << true;
        QTest::newRow("no key") << QByteArray("{}") << 0 << 0 << true;
    }
    void todaysAimIsReadOnlyFromToday() {
        QFETCH(QByteArray, reply);
        QFETCH(int, current);
        QFETCH(int, today);
        QFETCH(bool, needSetAim);
        StudyFixture f(HEARD);
        f.service.reply("MemberLessonItem.aspx", keyed("MemberLessonItem", {}));
        f.service.reply("MemberAimGet.aspx", reply);
        // The long-term load is used because it reaches the aim after one other request, hence the
        // two runs below.
        f.proxy->requestLongStudy();
        f.run();
        f.run();
        QCOMPARE(ZelCtrl::gi().currentAim(), current);
        QCOMPARE(ZelCtrl::gi().todayAim(), today);
        QCOMPARE(ZelCtrl::gi().isNeedSetAim, needSetAim);
        // Whatever the aim reply holds, the load ends, and ends once.
        QCOMPARE(f.notes->count(ZelCMD::STUDY_DATALOAD_FIN), 1);
    }

    void aWordListThatIsNoListEndsTheLoadWithAWayBack() {
        StudyFixture f(HEARD);
        f.service.reply("MemberLessonItem.aspx", "not json");
        f.service.reply("LessonItemList.aspx", R"({"LessonItemList":"none"})");
        f.proxy->requestDefaultStudy("96");
        for (int i = 0; i < 4; ++i) f.run();
        // The chain stops before the aim, so no finished note follows and the decks are not
        // announced as ready.
        QCOMPARE(f.requestsTo("MemberAimGet.aspx"), 0);
        QCOMPARE(f.notes->count(ZelCMD::STUDY_DATALOAD_FIN), 0);
        // The loading display goes before the popup opens, and the popup's code leads back to the
        // main screen.
        QCOMPARE(f.notes->names, (QStringList{BaseView::REMOVE_LOADING, BaseView::POPUP_OPEN}));
        QCOMPARE(f.notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>()->afterCode, PopupData::GO_MAIN);
    }

    void theLongTermLoadTakesEveryLessonsLongTermCards() {
        StudyFixture f(HEARD);
        // This load asks for no word list, so the word's text has to come with the progress row
        // itself.
        QJsonObject mastered = progressRow(3, "M");
        mastered.insert("Eng", "three");
        f.service.reply("MemberLessonItem.aspx",
                        keyed("MemberLessonItem", {progressRow(1, "L0"), progressRow(2, ""), mastered, progressRow(1, "L3"),
                                                   progressRow(4, "L2")}));
        f.service.reply("MemberAimGet.aspx", keyed("MemberAimGet", {}));
        ZelCtrl& ctrl = ZelCtrl::gi();
        // A card left from an earlier study; the load must clear it even though it puts nothing
        // into this deck itself.
        ctrl.deckN->append(zeltest::card(99, "N"));
        f.proxy->requestLongStudy();
        f.run();
        QCOMPARE(f.sent("MemberLessonItem.aspx", "LessonIdx"), QStringLiteral("-1"));
        QCOMPARE(f.sent("MemberLessonItem.aspx", "IsInfo"), QStringLiteral("1"));
        f.run();
        QVERIFY(ctrl.deckN->isEmpty());
        QCOMPARE(words(ctrl.deckL1), (QStringList{"1", "2"}));
        QCOMPARE(words(ctrl.deckM), QStringList{"3"});
        QCOMPARE(ctrl.deckM->first()->eng, QStringLiteral("three"));
        QCOMPARE(words(ctrl.deckL2), QStringList{"4"});
        QVERIFY(ctrl.deckL3->isEmpty());
        QVERIFY(AnswerMaker::gi().engArray().isEmpty());
    }

    // A study left while it loads: its late replies neither fill the decks of what came after nor
    // start a wave loop there.
    void aLoadLeftHalfwayStopsWithItsStudy_data() {
        QTest::addColumn<bool>("longTerm");
        // The number of replies let through before the study is left.
        QTest::addColumn<int>("repliesBefore");
        QTest::newRow("default, at once") << false << 0;
        QTest::newRow("default, after the lesson record") << false << 1;
        QTest::newRow("default, after the progress") << false << 2;
        QTest::newRow("long-term, at once") << true << 0;
    }
    void aLoadLeftHalfwayStopsWithItsStudy() {
        QFETCH(bool, longTerm);
        QFETCH(int, repliesBefore);
        StudyFixture f(HEARD);
        f.service.reply("MemberLessonItem.aspx", keyed("MemberLessonItem", {progressRow(1, "D2"), progressRow(2, "L1")}));
        f.service.reply("LessonItemList.aspx", keyed("LessonItemList", {wordRow(1), wordRow(3)}));
        f.service.reply("MemberAimGet.aspx", keyed("MemberAimGet", {}));
        f.service.transport->setDelay(100); // one reply every 100 ms
        if (longTerm) f.proxy->requestLongStudy();
        else f.proxy->requestDefaultStudy("96");
        // Stops halfway between two replies: for 2 that is 250, after the ones at 100 and 200 and
        // before the one at 300.
        f.run(repliesBefore * 100 + 50);
        mvc::Facade::instance().removeProxy(StudyProxy::NAME);
        // Long enough for the rest of the chain, had it gone on: four replies take 400.
        f.run(1000);
        ZelCtrl& ctrl = ZelCtrl::gi();
        // A completed lesson load would put word 1 into deck2 and word 3 into deckN, and a
        // long-term one would put word 2 into deckL1, so these decks show either kind going on.
        QVERIFY(ctrl.deckN->isEmpty() && ctrl.deck2->isEmpty() && ctrl.deckL1->isEmpty());
        QCOMPARE(f.notes->count(ZelCMD::STUDY_DATALOAD_FIN), 0);
    }

    void aResetForgetsTheStudySoFar() {
        StudyFixture f(HEARD);
        f.proxy->lastRequestLessonCode = "96";
        f.proxy->keepPoint("14");
        f.proxy->save(*zeltest::card(1, "D2"));
        f.proxy->reset();
        QCOMPARE(f.proxy->lastRequestLessonCode, QStringLiteral(""));
        QVERIFY(f.proxy->pointGrp.isEmpty());
        QCOMPARE(f.proxy->saveLength(), 0);
        // Gives a save still waiting the time to go out, so the check below shows that the reset
        // really dropped it.
        f.run();
        QCOMPARE(f.requestsTo("MemberLessonSaveV2.aspx"), 0);
    }
};

QTEST_GUILESS_MAIN(tst_StudyLoad)
#include "tst_StudyLoad.moc"
