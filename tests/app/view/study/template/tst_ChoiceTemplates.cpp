#include "app/consts/ComponentType.h"
#include "app/model/vo/PointData.h"
#include "app/view/study/template/ChoiceWord.h"
#include "app/view/study/template/ChoiceWordEK.h"
#include "app/view/study/template/ChoiceWordKE.h"
#include "app/view/study/template/ListenChoiceWord.h"
#include "ChoiceCardRun.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "runtime/display/TextField.h"

#include <QtTest>

using namespace zel;
using zeltest::ChoiceCardRun;

namespace {
QString rowPath(int i) { return QStringLiteral("cModule.row%1").arg(i); }
} // namespace

// The word choice and listening templates in the card host, driven by taps and keys: when the
// candidates come, what a pick, a miss and the star report and when, one result per card, and
// leaving the card at any moment.
class tst_ChoiceTemplates : public QObject {
    Q_OBJECT

    std::unique_ptr<ChoiceCardRun> m_run;

    std::shared_ptr<ChoiceCard> showType(const QString& type) { return m_run->show<ChoiceCard>(type); }
    // Taps the row showing `text`.
    bool tapRow(const ChoiceCard& card, const QString& text) {
        const int row = ChoiceCardRun::rowOf(*card.cModule(), text);
        if (row < 0) return false;
        const bool tapped = m_run->ui.tap(rowPath(row));
        if (!tapped) qWarning() << m_run->ui.error();
        return tapped;
    }
    QString wrongCandidate(const ChoiceCard& card, const QString& answer) {
        for (const auto& row : card.cModule()->filledRows()) {
            const QString text = row->shownText().remove(QLatin1Char('\r'));
            if (text != answer) return text;
        }
        return {};
    }

private Q_SLOTS:
    void init() { m_run = std::make_unique<ChoiceCardRun>(); }
    void cleanup() { m_run.reset(); }

    void types_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("answer"); // what the learner picks for "apple" / "사과"
        QTest::newRow("CHOICE_EK") << ComponentType::CHOICE_EK << QStringLiteral("사과");
        QTest::newRow("CHOICE_KE") << ComponentType::CHOICE_KE << QStringLiteral("apple");
        QTest::newRow("LISTEN_CHOICE_WORD") << ComponentType::LISTEN_CHOICE_WORD << QStringLiteral("사과");
    }

    // The rows come 1600 ms after the card is built; a right pick moves the card right at once,
    // sends its points before the word ends, and is booked right 100 ms after the word.
    void aRightPick_data() { types_data(); }
    void aRightPick() {
        QFETCH(QString, type);
        QFETCH(QString, answer);
        auto card = showType(type);
        QVERIFY(card);
        m_run->advance(1599);
        QVERIFY(card->cModule()->filledRows().isEmpty());
        m_run->advance(1);
        QCOMPARE(card->cModule()->filledRows().size(), 4);
        QVERIFY(ChoiceCardRun::rowOf(*card->cModule(), answer) >= 0);
        QVERIFY(tapRow(*card, answer));
        const WordCardPtr dealt = ZelCtrl::gi().cardData;
        QVERIFY(dealt->isRightMove);
        QCOMPARE(m_run->log->points, QStringList{PointData::CORRECT_SHORT_WAVE});
        QCOMPARE(m_run->log->count(StudyView::EVENT_TIME_CLEAR), 1);
        QCOMPARE(m_run->log->count(StudyView::EVENT_DECK_ICON_UP), 1);
        // The pick keeps its "select" look; nothing else is marked.
        QCOMPARE(ChoiceCardRun::modes(*card->cModule()).count(RowChoice::SELECT), 1);
        QCOMPARE(ChoiceCardRun::modes(*card->cModule()).count(RowChoice::CORRECT), 0);
        QVERIFY(m_run->untilWordEnds());
        m_run->advance(99);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 0);
        m_run->advance(1);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(dealt->isCorrect);
        QVERIFY(!dealt->isPin());
    }

    // A miss: the pick "wrong", the answer "correct", no point, no deck move, booked wrong.
    void aMiss_data() { types_data(); }
    void aMiss() {
        QFETCH(QString, type);
        QFETCH(QString, answer);
        auto card = showType(type);
        m_run->advance(1600);
        const QString wrong = wrongCandidate(*card, answer);
        QVERIFY(tapRow(*card, wrong));
        QCOMPARE(card->cModule()->row(ChoiceCardRun::rowOf(*card->cModule(), wrong))->mode(), RowChoice::WRONG);
        QCOMPARE(card->cModule()->row(ChoiceCardRun::rowOf(*card->cModule(), answer))->mode(), RowChoice::CORRECT);
        QVERIFY(m_run->untilWordEnds());
        m_run->advance(100);
        const WordCardPtr dealt = ZelCtrl::gi().cardData;
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(!dealt->isCorrect);
        QVERIFY(!dealt->isRightMove);
        QVERIFY(m_run->log->points.isEmpty());
        QCOMPARE(m_run->log->count(StudyView::EVENT_DECK_ICON_UP), 0);
    }

    // A second tap after the pick reaches no row: one pick, one result.
    void aSecondPickIsIgnored_data() { types_data(); }
    void aSecondPickIsIgnored() {
        QFETCH(QString, type);
        QFETCH(QString, answer);
        auto card = showType(type);
        m_run->advance(1600);
        const QString wrong = wrongCandidate(*card, answer);
        QVERIFY(tapRow(*card, answer));
        (void)m_run->ui.tap(rowPath(ChoiceCardRun::rowOf(*card->cModule(), wrong)));
        QCOMPARE(ChoiceCardRun::modes(*card->cModule()).count(RowChoice::SELECT), 1);
        QCOMPARE(m_run->log->count(StudyView::EVENT_TIME_CLEAR), 1);
        m_run->advance(5000);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(ZelCtrl::gi().cardData->isCorrect);
    }

    // The star before a pick: "1" at once, the card starred and its answer shown, booked wrong
    // 500 ms after the word; no row can be picked any more.
    void theStarBeforeAPick_data() { types_data(); }
    void theStarBeforeAPick() {
        QFETCH(QString, type);
        QFETCH(QString, answer);
        auto card = showType(type);
        m_run->advance(1600);
        QVERIFY2(m_run->ui.tap(QStringLiteral("forgetBtn")), qPrintable(m_run->ui.error()));
        const WordCardPtr dealt = ZelCtrl::gi().cardData;
        QCOMPARE(m_run->log->points, QStringList{PointData::PIN_SELECT});
        QVERIFY(dealt->isPin());
        QCOMPARE(card->forgetBtn()->currentFrame(), 1);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHANGE_BG), 1);
        QCOMPARE(card->cModule()->row(ChoiceCardRun::rowOf(*card->cModule(), answer))->mode(), RowChoice::CORRECT);
        // No row takes a pick any more.
        const QStringList marked = ChoiceCardRun::modes(*card->cModule());
        (void)m_run->ui.tap(rowPath(ChoiceCardRun::rowOf(*card->cModule(), wrongCandidate(*card, answer))));
        QCOMPARE(ChoiceCardRun::modes(*card->cModule()), marked);
        QCOMPARE(m_run->log->count(StudyView::EVENT_TIME_CLEAR), 1);
        QVERIFY(m_run->untilWordEnds());
        m_run->advance(499);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 0);
        m_run->advance(1);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(!dealt->isCorrect);
        QVERIFY(!dealt->isRightMove);
    }

    // The star stays tappable while the word of a pick plays: it takes over the pick's check,
    // so the card is still booked once, as a starred miss.
    void theStarDuringTheWordStillChecksOnce_data() { types_data(); }
    void theStarDuringTheWordStillChecksOnce() {
        QFETCH(QString, type);
        QFETCH(QString, answer);
        auto card = showType(type);
        m_run->advance(1600);
        QVERIFY(tapRow(*card, answer));
        m_run->advance(200);
        QVERIFY2(m_run->ui.tap(QStringLiteral("forgetBtn")), qPrintable(m_run->ui.error()));
        m_run->advance(10000);
        const WordCardPtr dealt = ZelCtrl::gi().cardData;
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(dealt->isPin());
        QVERIFY(!dealt->isCorrect);
    }

    // A card dealt starred: no star button, the key 0 does nothing, a right pick earns "14" and "2".
    void aStarredCard_data() { types_data(); }
    void aStarredCard() {
        QFETCH(QString, type);
        QFETCH(QString, answer);
        ZelCtrl::gi().applicationBaseType = korvane7::ApplicationBaseType::DESKTOP;
        m_run->deal(DeckType::DECK7, true);
        auto card = showType(type);
        QVERIFY(!card->forgetBtn());
        QVERIFY(!m_run->ui.find(QStringLiteral("forgetBtn")));
        m_run->advance(1600);
        m_run->card->pressEtc(48);
        QVERIFY(!card->isLockEvent);
        QVERIFY(tapRow(*card, answer));
        QCOMPARE(m_run->log->points, (QStringList{PointData::CORRECT_SHORT_WAVE, PointData::PIN_STUDY_CORRECT}));
    }

    // A small lesson: two candidates fill row0 and row1 only, and the pick works the same.
    void fewerThanFourCandidates_data() { types_data(); }
    void fewerThanFourCandidates() {
        QFETCH(QString, type);
        QFETCH(QString, answer);
        m_run.reset();
        m_run = std::make_unique<ChoiceCardRun>(2);
        auto card = showType(type);
        m_run->advance(1600);
        QCOMPARE(card->cModule()->filledRows().size(), 2);
        QVERIFY(!m_run->ui.isShown(rowPath(2)));
        QVERIFY(!m_run->ui.isShown(rowPath(3)));
        QVERIFY(tapRow(*card, answer));
        m_run->advance(5000);
        QVERIFY(ZelCtrl::gi().cardData->isCorrect);
    }

    // Keys act only on the desktop platform: 1 to 4 pick row0 to row3 (keypad too), 0 is the star.
    void keys_data() {
        QTest::addColumn<uint>("platform");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("picked"); // row, -1: none; -2: the star
        const uint phone = korvane7::ApplicationBaseType::ANDROID, desktop = korvane7::ApplicationBaseType::DESKTOP;
        QTest::newRow("phone 1") << phone << 49 << -1;
        QTest::newRow("phone 0") << phone << 48 << -1;
        QTest::newRow("desktop 1") << desktop << 49 << 0;
        QTest::newRow("desktop 4") << desktop << 52 << 3;
        QTest::newRow("desktop keypad 2") << desktop << 98 << 1;
        QTest::newRow("desktop 0") << desktop << 48 << -2;
        QTest::newRow("desktop keypad 0") << desktop << 96 << -2;
        QTest::newRow("desktop 5") << desktop << 53 << -1;
    }
    void keys() {
        QFETCH(uint, platform);
        QFETCH(int, key);
        QFETCH(int, picked);
        ZelCtrl::gi().applicationBaseType = platform;
        auto card = showType(ComponentType::CHOICE_EK);
        m_run->advance(1600);
        if ((key >= 49 && key <= 57) || key >= 97) m_run->card->pressNumber(key);
        else m_run->card->pressEtc(key);
        const QStringList modes = ChoiceCardRun::modes(*card->cModule());
        QCOMPARE(card->isLockEvent, picked != -1);
        QCOMPARE(ZelCtrl::gi().cardData->isPin(), picked == -2);
        if (picked >= 0) QVERIFY(modes[picked] != RowChoice::DEFAULT);
        // A second key after the first does nothing more.
        if (picked != -1) {
            const QStringList marked = ChoiceCardRun::modes(*card->cModule());
            m_run->card->pressNumber(50);
            QCOMPARE(ChoiceCardRun::modes(*card->cModule()), marked);
        }
        m_run->advance(5000);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), picked == -1 ? 0 : 1);
    }

    // A pick on CHOICE_EK while its opening word still plays starts the word again: the result
    // follows the end of that second playing.
    void aPickDuringTheOpeningWord() {
        m_run.reset();
        m_run = std::make_unique<ChoiceCardRun>(8, 2500);
        auto card = showType(ComponentType::CHOICE_EK);
        m_run->advance(1700); // the opening word (2500 ms) still plays
        QCOMPARE(m_run->wordEnds, 0);
        QVERIFY(tapRow(*card, QStringLiteral("사과")));
        m_run->advance(1000); // past the opening word's end, which no longer counts
        QCOMPARE(m_run->wordEnds, 0);
        m_run->advance(1499);
        QCOMPARE(m_run->wordEnds, 0);
        m_run->advance(1);
        QCOMPARE(m_run->wordEnds, 1); // 2500 ms after the pick
        m_run->advance(99);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 0);
        m_run->advance(1);
        QCOMPARE(m_run->log->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    // Leaving the card while a timer or the word is pending: nothing is sent afterwards.
    void leavingAtAnyMoment_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("leaveAtMs");
        QTest::addColumn<bool>("picked");
        for (const QString& type : {ComponentType::CHOICE_EK, ComponentType::CHOICE_KE, ComponentType::LISTEN_CHOICE_WORD}) {
            QTest::newRow(qPrintable(type + QStringLiteral(" before the candidates"))) << type << 800 << false;
            QTest::newRow(qPrintable(type + QStringLiteral(" before the rows"))) << type << 1550 << false;
            QTest::newRow(qPrintable(type + QStringLiteral(" during the word"))) << type << 1700 << true;
        }
    }
    void leavingAtAnyMoment() {
        QFETCH(QString, type);
        QFETCH(int, leaveAtMs);
        QFETCH(bool, picked);
        auto card = showType(type);
        if (picked) {
            m_run->advance(1600);
            QVERIFY(tapRow(*card, type == ComponentType::CHOICE_KE ? QStringLiteral("apple") : QStringLiteral("사과")));
            m_run->advance(leaveAtMs - 1600);
        } else {
            m_run->advance(leaveAtMs);
        }
        const int sent = int(m_run->log->names.size());
        m_run->card->dispose();
        m_run->card->dispose();
        m_run->advance(10000);
        QCOMPARE(int(m_run->log->names.size()), sent);
        QVERIFY(card->isDisposed());
        QVERIFY(!card->parent());
    }

    // The prompts: EK the word and its pronunciation in the band from 186, KE the meaning at a size
    // that keeps it to two lines, the listening card no English until it is answered.
    void prompts() {
        m_run->deal(DeckType::DECK7, false, QStringLiteral("apple"), QStringLiteral("사과"));
        auto ek = m_run->show<ChoiceWordEK>(ComponentType::CHOICE_EK);
        QCOMPARE(m_run->ui.text(QStringLiteral("engTf")), QStringLiteral("apple"));
        QCOMPARE(m_run->ui.text(QStringLiteral("dictionTf")), QStringLiteral("[ǽpl]"));
        auto eng = m_run->ui.findAs<rt::TextField>(QStringLiteral("engTf"));
        auto diction = m_run->ui.findAs<rt::TextField>(QStringLiteral("dictionTf"));
        QCOMPARE(eng->y() + eng->height() / 2, 388.0);
        QCOMPARE(diction->y(), eng->y() + eng->height());
        m_run->card->dispose();

        m_run->deal(DeckType::DECK7, false, QStringLiteral("prepare"),
                    QStringLiteral("준비하다, 대비하다, 마련하다, 각오하다, 채비하다"));
        auto ke = m_run->show<ChoiceWordKE>(ComponentType::CHOICE_KE);
        auto kor = m_run->ui.findAs<rt::TextField>(QStringLiteral("korTf"));
        QVERIFY(kor->numLines() <= 2 || kor->defaultTextFormat().size.value_or(0) == 35);
        QVERIFY(kor->defaultTextFormat().size.value_or(0) < 56);
        QVERIFY(kor->textWidth() <= kor->width());
        QCOMPARE(kor->y() + kor->height() / 2, 180.0 + 202);
        QVERIFY(!m_run->ui.find(QStringLiteral("engTf")));
        m_run->card->dispose();

        m_run->deal(DeckType::DECK5, false, QStringLiteral("apple"), QStringLiteral("사과"),
                    QStringLiteral("ˌɑːpərˈtuːnəti ˌɑːpərˈtuːnəti ˌɑːpərˈtuːnəti"));
        auto listen = m_run->show<ListenChoiceWord>(ComponentType::LISTEN_CHOICE_WORD);
        QVERIFY2(m_run->ui.waitForTappable(QStringLiteral("soundBtn"), 1000), qPrintable(m_run->ui.error()));
        QVERIFY(m_run->ui.text(QStringLiteral("engTf")).isEmpty());
        QVERIFY(m_run->ui.text(QStringLiteral("dictionTf")).isEmpty());
        QVERIFY(m_run->ui.isShown(QStringLiteral("soundBtn")));
        QVERIFY(m_run->ui.waitUntil([&] { return !listen->cModule()->filledRows().isEmpty(); }, 2000));
        QVERIFY(tapRow(*listen, wrongCandidate(*listen, QStringLiteral("사과"))));
        QCOMPARE(m_run->ui.text(QStringLiteral("engTf")), QStringLiteral("apple"));
        // The pronunciation as it stands, not cut into lines.
        QVERIFY(!m_run->ui.text(QStringLiteral("dictionTf")).contains(QLatin1Char('\r')));
        QVERIFY(!m_run->ui.isShown(QStringLiteral("soundBtn")));
        eng = m_run->ui.findAs<rt::TextField>(QStringLiteral("engTf"));
        QCOMPARE(eng->x(), 64.0);
        QCOMPARE(eng->y() + eng->height() / 2, 375.0);
    }

    // The replay button speaks the word again at every press, from the first moment on.
    void theReplayButton() {
        auto card = m_run->show<ListenChoiceWord>(ComponentType::LISTEN_CHOICE_WORD);
        QVERIFY2(m_run->ui.waitForTappable(QStringLiteral("soundBtn"), 1000), qPrintable(m_run->ui.error()));
        const int first = m_run->played(QString::number(ChoiceCardRun::WORD_IDX));
        QCOMPARE(first, 1); // the word at the start
        for (int i = 0; i < 3; ++i) QVERIFY2(m_run->ui.tap(QStringLiteral("soundBtn")), qPrintable(m_run->ui.error()));
        QCOMPARE(m_run->played(QString::number(ChoiceCardRun::WORD_IDX)), first + 3);
        QVERIFY(card->cModule()->filledRows().isEmpty()); // before the rows
        QCOMPARE(m_run->wordEnds, 0); // each press starts it again
    }
};

QTEST_MAIN(tst_ChoiceTemplates)
#include "tst_ChoiceTemplates.moc"
