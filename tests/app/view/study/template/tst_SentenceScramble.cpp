/*
 * Plays the sentence exercise by tapping chunk tiles and checks the words, sounds, points and
 * final report. In the source text a slash separates chunks and brackets mark the studied phrase;
 * neither is shown on the tiles. A right chunk reveals its words, a miss leads to a retry after
 * STEP_DELAY_MS, and the last tap leads to the report after the same delay. The test clock is
 * moved by hand, so each delay can be looked at from both sides. Requests the template sends out
 * are read from the fixture's notes, card events from its card.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/view/study/template/BracketRange.h"
#include "app/view/study/template/ScrambleRow.h"
#include "app/view/study/template/SentenceScramble.h"
#include "app/view/study/template/WordUnit.h"
#include "runtime/display/TextField.h"
#include "TemplateFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

// The sentence exercise of the long-term L1 cards, tapped as a learner taps it: chunks in order
// reveal their words, a wrong chunk shows the sentence and brings a retry, the last tap ends the
// card; a card without a usable sentence is reported and never shown.
class tst_SentenceScramble : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> m_run;
    // Kept by the test as well, so the template can be looked into after dispose().
    std::shared_ptr<SentenceScramble> m_s;

    // Names the two commands whose notes the tests read. It leaves initOk unchecked, because some
    // tests expect the start to be refused.
    void start(const QString& example2, bool longTerm = true) {
        m_run = std::make_unique<TemplateFixture>(QStringList{ZelCMD::COMMON_REQUEST, ZelCMD::STUDY_NEXT_CARD}, longTerm);
        auto card = TemplateFixture::word(3101, QStringLiteral("apple"), QStringLiteral("사과"), QStringLiteral("L1"));
        card->example2 = example2;
        card->exampleKor = QStringLiteral("나는 사과를^아주 좋아한다.");
        m_s = m_run->start<SentenceScramble>(card);
    }
    // Finds a tile by its text, since the tests don't rely on the order of the tiles. The counter
    // goes down on a matching text alone: with nth 1 the first match lowers it to 0 and the second
    // is returned.
    QString tilePath(const QString& text, int nth = 0) const {
        for (const auto& tile : m_s->tiles())
            if (tile->getText() == text && nth-- == 0) return QStringLiteral("template.tiles.") + tile->name();
        // A path that no tile has, so the tap fails and the missing text can be read in it.
        return QStringLiteral("no tile \"") + text + QLatin1Char('"');
    }
    bool tap(const QString& text, int nth = 0) { return m_run->ui.tap(tilePath(text, nth)); }
    // One entry per word of the sentence, in sentence order, true where the word is visible.
    QList<bool> shownWords() const {
        QList<bool> shown;
        for (const auto& w : m_s->wordUnits()) shown << w->visible();
        return shown;
    }
    int pops() { return m_run->playsOf(QStringLiteral("sndBubble")); }
    int checks() const { return m_run->card->count(StudyView::EVENT_CHECK_ANSWER); }

private Q_SLOTS:
    void cleanup() {
        m_s.reset();
        m_run.reset();
    }

    // Three chunks hold five words. Each word revealed makes one pop, so the count goes 2, 4, 5 as
    // the chunks are tapped.
    void chunksTappedInOrderRevealTheSentenceAndEndTheCardRight() {
        start(QStringLiteral("I like/(apples) very/much"));
        QVERIFY(m_run->initOk);
        QCOMPARE(m_s->tiles().size(), 3);
        QCOMPARE(shownWords(), (QList<bool>{false, false, false, false, false}));

        QVERIFY(tap(QStringLiteral("I like")));
        QCOMPARE(pops(), 2);
        QCOMPARE(shownWords(), (QList<bool>{true, true, false, false, false}));
        QVERIFY(!m_run->ui.canTap(tilePath(QStringLiteral("I like")))); // used, dimmed
        // A used tile stays in the list, merely dimmed, so looking up tiles by position or text
        // still works after a tap.
        QCOMPARE(m_s->tiles().size(), 3);
        QVERIFY(tap(QStringLiteral("apples very")));
        QCOMPARE(pops(), 4);
        // Nothing is scored for a single chunk; the points come with the last one.
        QVERIFY(m_run->card->points().isEmpty());
        QVERIFY(tap(QStringLiteral("much")));
        QCOMPARE(pops(), 5);
        QCOMPARE(shownWords(), (QList<bool>{true, true, true, true, true}));
        QCOMPARE(m_run->playsOf(QStringLiteral("sndChime1")), 1);
        QCOMPARE(m_run->card->points(), QStringList{"12"});

        // One millisecond short of the delay there must be no report, and the next millisecond
        // brings it.
        m_run->advance(SentenceScramble::STEP_DELAY_MS - 1);
        QCOMPARE(checks(), 0);
        m_run->advance(1);
        QCOMPARE(checks(), 1);
        QVERIFY(ZelCtrl::gi().cardData->isCorrect);
        QVERIFY(ZelCtrl::gi().cardData->isRightMove);
    }

    // The first miss shows the whole sentence and locks the tiles. After the delay the same card
    // is played again with the words as a pale guide.
    void aWrongChunkShowsTheSentenceAndTheRetryEndsTheCardWrong() {
        start(QStringLiteral("I like/(apples) very/much"));
        QVERIFY(tap(QStringLiteral("much")));
        QCOMPARE(m_run->playsOf(QStringLiteral("uhoh")), 1);
        // The words shown after a miss come without pops, which belong to words the learner got
        // right.
        QCOMPARE(pops(), 0);
        QCOMPARE(shownWords(), (QList<bool>{true, true, true, true, true}));
        for (const auto& tile : m_s->tiles()) {
            QCOMPARE(tile->alpha(), 0.5);
            QVERIFY(!m_run->ui.canTap(QStringLiteral("template.tiles.") + tile->name()));
        }

        // The retry starts by itself once the delay is over: tiles come back to full strength, the
        // words stay visible at half.
        m_run->advance(SentenceScramble::STEP_DELAY_MS);
        QVERIFY(m_s->isTryAgain());
        for (const auto& tile : m_s->tiles()) QCOMPARE(tile->alpha(), 1.0);
        for (const auto& word : m_s->wordUnits()) {
            QVERIFY(word->visible());
            QCOMPARE(word->alpha(), 0.5);
        }
        QVERIFY(tap(QStringLiteral("I like")));
        // In the retry a right chunk brings its words to full strength instead of making them
        // visible. Word 2 belongs to the next chunk, so it is still pale.
        QCOMPARE(m_s->wordUnits()[0]->alpha(), 1.0);
        QCOMPARE(m_s->wordUnits()[2]->alpha(), 0.5);
        QVERIFY(tap(QStringLiteral("apples very")));
        QVERIFY(tap(QStringLiteral("much")));
        QCOMPARE(m_run->playsOf(QStringLiteral("sndChime1")), 1);
        // The retry is finished without a mistake and chimes, yet it earns no points and the card
        // is still reported as wrong.
        QVERIFY(m_run->card->points().isEmpty());
        m_run->advance(SentenceScramble::STEP_DELAY_MS);
        QCOMPARE(checks(), 1);
        QVERIFY(!ZelCtrl::gi().cardData->isCorrect);
        QVERIFY(!ZelCtrl::gi().cardData->isRightMove);
    }

    void aChunkRightInItsFirstWordOnlyIsAMiss() {
        start(QStringLiteral("I like/I go/home"));
        QVERIFY(tap(QStringLiteral("I go")));
        QCOMPARE(pops(), 1);
        QCOMPARE(m_run->playsOf(QStringLiteral("uhoh")), 1);
        QCOMPARE(shownWords(), (QList<bool>{true, true, true, true, true}));
        m_run->advance(SentenceScramble::STEP_DELAY_MS);
        QVERIFY(m_s->isTryAgain());
    }

    // Spaces around or inside a chunk make no extra words, and empty chunks make no tile: "/I
    // like//apples/" leaves two tiles and three words. Twin chunks keep a tile each.
    void spacesEmptyChunksAndTwinChunksStillComplete_data() {
        QTest::addColumn<QString>("example2");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("words");
        QTest::newRow("spaces around and doubled") << QStringLiteral(" I  like/ apples /much ") << QStringList{"I  like", "apples", "much"} << 4;
        QTest::newRow("trailing, leading and doubled slash") << QStringLiteral("/I like//apples/") << QStringList{"I like", "apples"} << 3;
        QTest::newRow("twin chunks") << QStringLiteral("a dog/and/a dog") << QStringList{"a dog", "and", "a dog"} << 5;
    }
    void spacesEmptyChunksAndTwinChunksStillComplete() {
        QFETCH(QString, example2);
        QFETCH(QStringList, order);
        QFETCH(int, words);
        start(example2);
        QVERIFY(m_run->initOk);
        QCOMPARE(m_s->tiles().size(), order.size());
        QCOMPARE(m_s->wordUnits().size(), words);
        // Counts the taps per text. Used tiles stay in the list, so the second "a dog" has to be
        // looked up as number 1, not 0.
        QHash<QString, int> used;
        for (const QString& text : order) {
            // A tile's text keeps its own spaces; look it up trimmed of the outer ones.
            QString shown;
            for (const auto& tile : m_s->tiles())
                if (tile->getText().trimmed() == text) shown = tile->getText();
            QVERIFY2(tap(shown, used[shown]++), qPrintable(text));
        }
        QCOMPARE(m_run->playsOf(QStringLiteral("uhoh")), 0);
        m_run->advance(SentenceScramble::STEP_DELAY_MS);
        QCOMPARE(checks(), 1);
        QVERIFY(ZelCtrl::gi().cardData->isCorrect);
    }

    // Such a chunk can't be matched in any order, so the card has to end all the same and not
    // leave the learner stuck.
    void aChunkThatMatchesNowhereEndsTheCardWrongOnTheLastTap() {
        // "(a)(b)" is one word of the sentence but two words on its tile.
        start(QStringLiteral("I/(a)(b)"));
        QVERIFY(tap(QStringLiteral("I")));
        QVERIFY(tap(QStringLiteral("a b")));
        // Both sounds come from one tap: the chunk is a miss, and as the last one it also ends the
        // card. No retry follows.
        QCOMPARE(m_run->playsOf(QStringLiteral("uhoh")), 1);
        QCOMPARE(m_run->playsOf(QStringLiteral("sndChime1")), 1);
        QVERIFY(m_run->card->points().isEmpty());
        for (const auto& tile : m_s->tiles()) QVERIFY(!m_run->ui.canTap(QStringLiteral("template.tiles.") + tile->name()));
        m_run->advance(SentenceScramble::STEP_DELAY_MS);
        QCOMPARE(checks(), 1);
        QVERIFY(!ZelCtrl::gi().cardData->isCorrect);
        // The word that was not matched stays pale to the end.
        QCOMPARE(m_s->wordUnits()[1]->alpha(), 0.5);
    }

    // Two bracketed words side by side count as one phrase on the tile, where the space between
    // them takes the colour too.
    void theStudiedPhraseIsHighlightedOnItsTileAndInTheSentence() {
        start(QStringLiteral("I (like) (it)/very much"));
        // There are two tiles and their order isn't fixed, so the test takes whichever isn't "very
        // much".
        const auto tile = m_s->tiles()[0]->getText() == QStringLiteral("very much") ? m_s->tiles()[1] : m_s->tiles()[0];
        QCOMPARE(tile->getText(), QStringLiteral("I like it"));
        const rt::TextField& tf = *tile->tf();
        QCOMPARE(tf.getTextFormat(0).color.value_or(0), quint32(0xFFFFFF));
        for (int i = 2; i < 9; ++i) QCOMPARE(tf.getTextFormat(i).color.value_or(0), quint32(ScrambleRow::BRACKET_COLOUR));
        const auto& words = m_s->wordUnits();
        QCOMPARE(words[1]->getText(), QStringLiteral("like"));
        QCOMPARE(words[1]->tf()->getTextFormat(0).color.value_or(0), quint32(SentenceScramble::WORD_COLOR_BRAKET));
        QCOMPARE(words[2]->tf()->getTextFormat(1).color.value_or(0), quint32(SentenceScramble::WORD_COLOR_BRAKET));
        QCOMPARE(words[0]->tf()->getTextFormat(0).color.value_or(0), quint32(SentenceScramble::WORD_COLOR_ON));
    }

    // A text of slashes and spaces leaves no chunk at all, so it is handled like an absent
    // sentence.
    void noUsableSentenceIsReportedAndTheCardIsNotShown_data() {
        QTest::addColumn<QString>("example2");
        QTest::newRow("absent") << QString();
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("only slashes and spaces") << QStringLiteral(" / // ");
    }
    void noUsableSentenceIsReportedAndTheCardIsNotShown() {
        QFETCH(QString, example2);
        start(example2);
        QVERIFY(!m_run->initOk);
        QCOMPARE(m_run->notes->count(ZelCMD::COMMON_REQUEST), 1);
        const auto* request = m_run->notes->last(ZelCMD::COMMON_REQUEST).bodyAs<CommonRequestData>();
        QVERIFY(request);
        QCOMPARE(request->type, CommonRequestData::BUG_REPORT);
        // The report begins with the card's number, 3101 as given in start(), so the broken card
        // can be found.
        QCOMPARE(request->attribute1, QStringLiteral("3101|자동오류신고 예문2 오류"));
        // The request asks for no next step. Moving on is left to the card host.
        QCOMPARE(request->nextStepType, NextStep::NONE);
        // The card host passes the card over; the template itself asks for nothing more.
        m_s->dispose();
        m_run->advance(10000);
        QCOMPARE(m_run->notes->count(ZelCMD::COMMON_REQUEST), 1);
        QCOMPARE(m_run->notes->count(ZelCMD::STUDY_NEXT_CARD), 0);
        QCOMPARE(checks(), 0);
    }

    // Each code goes through all three key entries. No event may reach the card and no word may
    // appear.
    void keysDoNothing() {
        start(QStringLiteral("I like/apples"));
        for (int code : {13, 48, 96, 49, 65}) {
            m_s->pressEnter();
            m_s->pressEtc(code);
            m_s->pressNumber(code);
        }
        m_run->advance(5000);
        QVERIFY(m_run->card->lines.isEmpty());
        QCOMPARE(shownWords(), (QList<bool>{false, false, false}));
    }

    // The first row taps the wrong chunk and leaves before the retry; the second finishes the
    // sentence and leaves before the report. In both a delay is still running.
    void leftDuringTheRetryOrTheResultNothingFiresLater_data() {
        QTest::addColumn<bool>("finish");
        QTest::newRow("waiting for the retry") << false;
        QTest::newRow("waiting for the result") << true;
    }
    void leftDuringTheRetryOrTheResultNothingFiresLater() {
        QFETCH(bool, finish);
        start(QStringLiteral("I like/apples"));
        if (finish) {
            QVERIFY(tap(QStringLiteral("I like")));
            QVERIFY(tap(QStringLiteral("apples")));
        } else {
            QVERIFY(tap(QStringLiteral("apples")));
        }
        m_s->dispose();
        m_s->dispose();
        // Runs the clock on after leaving, so a delay that dispose() failed to stop would show
        // itself here.
        m_run->advance(10000);
        QCOMPARE(checks(), 0);
        QCOMPARE(m_run->card->numChildren(), 0);
        QCOMPARE(m_s->numChildren(), 0);
    }
};

QTEST_MAIN(tst_SentenceScramble)
#include "tst_SentenceScramble.moc"
