/*
 * Drives the letter scramble through its real buttons and checks what the learner sees and what
 * the surrounding card hears. Each test calls start(), which builds a new fixture, card and
 * template. Letters are then pressed by spell(), which finds a bank piece for each one and taps it
 * by its display path. Events and points are read back from the fixture's card, results from the
 * shared ZelCtrl card data. The clock and the end of the spoken word move when a test says so, so
 * a report can be checked as absent first and present afterwards.
 */
#include "app/model/ZelCtrl.h"
#include "app/model/vo/PointData.h"
#include "app/view/study/template/Scramble.h"
#include "app/view/study/template/component/Blank.h"
#include "app/view/study/template/component/BlankModule.h"
#include "korvane7/edu/Answer.h"
#include "runtime/display/TextField.h"
#include "TemplateFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

// The letter scramble, pressed as a learner presses it: the bank, placing and taking back, the
// placing limit, Enter, the star, the answer marked and the one report after the word.
class tst_Scramble : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> m_run;
    // A shared hold of the template, so a test can still call it after it has been disposed.
    std::shared_ptr<Scramble> m_s;

    // Builds the fixture before the template, since the study kind (long-term or not) is given to
    // the fixture. The QVERIFY here returns from start() alone: the failure is recorded, but the
    // calling test runs on.
    void start(const QString& eng, bool pinned = false, bool longTerm = false, const QString& kor = QStringLiteral("사과")) {
        m_run = std::make_unique<TemplateFixture>(QStringList{}, longTerm);
        auto card = TemplateFixture::word(501, eng, kor);
        card->diction = QStringLiteral("[ǽpl]");
        if (pinned) card->setIsPin(true);
        m_s = m_run->start<Scramble>(card);
        QVERIFY(m_run->initOk);
    }
    // The bank as one string in piece order, with "<" standing for the delete piece, which has no
    // character of its own. For "Apple" this gives "Aelpp<".
    QString letters() const {
        QString out;
        for (const auto& p : m_s->pieces())
            out += p->type() == ScramblePiece::SCRAMBLE_TYPE_DELETE ? QStringLiteral("<") : p->character();
        return out;
    }
    // Presses the first available piece of `c` ("<" the delete piece).
    bool press(const QString& c) {
        // Used letters are passed over, so pressing "p" twice takes two different pieces. The
        // delete piece is matched by its type and without asking isOn().
        for (const auto& p : m_s->pieces()) {
            const bool del = p->type() == ScramblePiece::SCRAMBLE_TYPE_DELETE;
            if ((c == QStringLiteral("<") && del) || (!del && p->isOn() && p->character() == c))
                return m_run->ui.tap(QStringLiteral("template.bank.") + p->name());
        }
        // No available piece has this letter, which makes spell() fail instead of skipping the
        // letter.
        return false;
    }
    // Stops at the first letter that can't be pressed. As in start(), the return leaves this
    // helper and not the test that called it.
    void spell(const QString& text) {
        for (const QChar c : text) QVERIFY2(press(QString(c)), qPrintable(m_run->ui.error()));
    }
    // How many times the card was told to check the answer, which is the final report of a word.
    int checks() const { return m_run->card->count(StudyView::EVENT_CHECK_ANSWER); }

private Q_SLOTS:
    // The template is let go before the fixture that started it. QtTest runs this after each data
    // row too, so no row sees the pieces of the one before.
    void cleanup() {
        m_s.reset();
        m_run.reset();
    }

    // The order is by character code: capitals come before small letters and the apostrophe before
    // both. Spaces, hyphens and commas get no piece, but an apostrophe does, so "don't" needs five
    // letters pressed.
    void theBankHoldsTheAnswersLettersInCharacterOrder_data() {
        QTest::addColumn<QString>("eng");
        QTest::addColumn<QString>("bank");
        QTest::newRow("capital and doubled letter") << QStringLiteral("Apple") << QStringLiteral("Aelpp<");
        QTest::newRow("no piece for a space") << QStringLiteral("ice cream") << QStringLiteral("acceeimr<");
        QTest::newRow("no piece for a hyphen") << QStringLiteral("well-known") << QStringLiteral("ekllnnoww<");
        QTest::newRow("no piece for a comma") << QStringLiteral("oh, no") << QStringLiteral("hnoo<");
        QTest::newRow("punctuation first") << QStringLiteral("don't") << QStringLiteral("'dnot<");
    }
    void theBankHoldsTheAnswersLettersInCharacterOrder() {
        QFETCH(QString, eng);
        QFETCH(QString, bank);
        start(eng);
        QCOMPARE(letters(), bank);
        // The limit counts letters without the delete piece: "Aelpp<" has six signs, so five
        // letters may be placed. The row must offer exactly that many blanks to fill.
        QCOMPARE(m_s->maxLength(), bank.size() - 1);
        QCOMPARE(m_s->blankModule()->inputBlanks(), m_s->maxLength());
        for (const auto& p : m_s->pieces()) QVERIFY(m_run->ui.isShown(QStringLiteral("template.bank.") + p->name()));
    }

    // Walks the pieces with the same rule the layout follows and compares each position. Twelve
    // letters and the delete piece are enough to need a second line.
    void piecesLineUpFromTheBankOriginAndBreakPastTheRightLimit() {
        start(QStringLiteral("strawberries"));
        const auto& pieces = m_s->pieces();
        QCOMPARE(pieces[0]->x(), 65.0);
        QCOMPARE(pieces[0]->y(), 715.0);
        double x = 65;
        double y = 715;
        for (const auto& p : pieces) {
            QCOMPARE(p->x(), x);
            QCOMPARE(p->y(), y);
            x += p->width() + Scramble::phoneLayout().bankGap;
            // The break is decided by where the next piece would start, not by where it would end.
            // A piece may therefore reach past bankRight, which is why its right edge is checked
            // separately against the card.
            if (x > Scramble::phoneLayout().bankRight) {
                x = 65;
                y += p->height() + Scramble::phoneLayout().bankGap;
            }
            QVERIFY(p->x() + p->width() <= 726); // inside the card
        }
        QVERIFY(pieces.last()->y() > 715); // the bank took two lines
        // With a one-word answer the panel stays unmoved, so the pieces' own coordinates are also
        // their places on the card.
        QCOMPARE(m_s->panel()->y(), 0.0);
    }

    // Each comma-separated part gets a row of its own here, and three rows reach lower than 715,
    // where the bank normally starts.
    void aRowReachingBelowTheBankPushesTheBankDown() {
        start(QStringLiteral("one, two, three"));
        const auto row = m_s->blankModule();
        QCOMPARE(row->rows().size(), 3);
        const double bottom = row->y() + row->height();
        QVERIFY(bottom > 715);
        // The pieces keep their own y of 715 and the whole panel is shifted, so the bank's top is
        // the panel's y plus 715. That top has to lie BANK_BELOW_ROW under the row's bottom edge.
        QCOMPARE(m_s->panel()->y() + 715, bottom + Scramble::BANK_BELOW_ROW);
    }

    // Follows one word through placing, a press on a used piece, taking back and a wrong letter.
    // The bank is "Aelpp<", so A is piece 0, e is 1, l is 2 and the two p's are 3 and 4.
    void placingAndTakingBack() {
        start(QStringLiteral("Apple"));
        spell(QStringLiteral("Ap"));
        QCOMPARE(m_s->blankModule()->getUserInput(), QStringLiteral("Ap"));
        QCOMPARE(m_run->playsOf(QStringLiteral("sndBubble"), 0.5), 2);
        // The list holds piece indexes in the order of placing, not letters. That is how delete
        // knows which of two equal letters to give back.
        QCOMPARE(m_s->placed(), (QList<uint>{0, 3}));
        QVERIFY(!m_s->pieces()[0]->isOn());
        ZEL_UI(m_run->ui, tap("template.bank.piece0")); // used: silent
        QCOMPARE(m_s->placed(), (QList<uint>{0, 3}));
        spell(QStringLiteral("p"));
        // Two equal letters placed, then delete: the second blank empties, the last-made used p is back.
        spell(QStringLiteral("<"));
        // Before the delete the list was 0, 3, 4. The last entry goes, so piece 4 is free again
        // while piece 3, the same letter, stays used.
        QCOMPARE(m_s->blankModule()->getUserInput(), QStringLiteral("Ap"));
        QVERIFY(!m_s->pieces()[3]->isOn());
        QVERIFY(m_s->pieces()[4]->isOn());
        QCOMPARE(m_s->placed(), (QList<uint>{0, 3}));
        // Three deletes for two letters: the third meets an empty row and must change nothing.
        spell(QStringLiteral("<<<"));
        QCOMPARE(m_s->blankModule()->getUserInput(), QString());
        QVERIFY(m_s->placed().isEmpty());
        for (const auto& p : m_s->pieces()) QVERIFY(p->isOn());
        // A wrong letter stays, in red, until it is taken back.
        spell(QStringLiteral("e"));
        // The first blank expects "A". The letter is accepted and coloured, and a wrong letter
        // alone doesn't report the word.
        const auto first = m_s->blankModule()->bundle()[0];
        QCOMPARE(first->tf()->getTextFormat(0).color.value_or(0), quint32(0xEF5350));
        QCOMPARE(checks(), 0);
    }

    void aPressAtThePlacingLimitPlacesNothing() {
        // Outside short-term study the bank holds two decoy letters beyond the limit.
        start(QStringLiteral("cat"), false, true);
        // Three letters, two decoys and the delete piece make six.
        QCOMPARE(m_s->pieces().size(), 6);
        QCOMPARE(m_s->maxLength(), 3);
        spell(QStringLiteral("cat"));
        // Three of the five letter pieces are used by now, so two are still on, even if a decoy
        // happens to repeat a letter of the answer.
        for (const auto& p : m_s->pieces()) {
            if (!p->isOn() || p->type() != ScramblePiece::SCRAMBLE_TYPE_KEY) continue;
            // A letter piece goes silent after one press until it is turned on again. It is
            // pressed twice to show that a refused press doesn't leave it dead.
            QVERIFY(m_run->ui.tap(QStringLiteral("template.bank.") + p->name()));
            QVERIFY(p->isOn()); // still available
            QVERIFY(m_run->ui.tap(QStringLiteral("template.bank.") + p->name())); // and still pressable
        }
        QCOMPARE(m_s->blankModule()->getUserInput(), QStringLiteral("cat"));
        QCOMPARE(m_s->placed().size(), 3);
    }

    // The points depend on the kind of study: "14" in short-term, "12" in long-term, and a card
    // already starred earns a further "2" after the first entry.
    void aRightAnswerScoresMovesTheIconAndReportsAfterTheWord_data() {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("longTerm");
        QTest::addColumn<QStringList>("points");
        QTest::newRow("short-term") << false << false << QStringList{"14"};
        QTest::newRow("starred card") << true << false << QStringList{"14", "2"};
        QTest::newRow("long-term") << false << true << QStringList{"12"};
    }
    void aRightAnswerScoresMovesTheIconAndReportsAfterTheWord() {
        QFETCH(bool, pinned);
        QFETCH(bool, longTerm);
        QFETCH(QStringList, points);
        start(QStringLiteral("ice cream"), pinned, longTerm);
        // The star button exists just for a short-term card that isn't starred yet.
        QCOMPARE(bool(m_s->forgetBtn()), !pinned && !longTerm);
        // Spelled without the space, because the bank has no piece for one. The shown answer has
        // it again.
        spell(QStringLiteral("icecream"));
        ZEL_UI(m_run->ui, tap("template.enterBtn"));
        QCOMPARE(m_run->card->points(), points);
        QCOMPARE(m_run->card->count(StudyView::EVENT_DECK_ICON_UP), 1);
        QVERIFY(!m_run->ui.isShown(QStringLiteral("template.bank")));
        QVERIFY(!m_run->ui.isShown(QStringLiteral("template.blankModule")));
        QCOMPARE(m_run->ui.text(QStringLiteral("template.engTf")), QStringLiteral("ice cream"));
        QVERIFY(m_run->ui.isShown(QStringLiteral("template.dictionTf")));
        // The report follows the word (the template base's timing).
        QCOMPARE(checks(), 0);
        // The report needs both steps: the word has to end and then a short wait has to pass on
        // the test clock.
        m_run->wordEnds();
        m_run->advance(100);
        QCOMPARE(checks(), 1);
        QVERIFY(ZelCtrl::gi().cardData->isCorrect);
        QVERIFY(ZelCtrl::gi().cardData->isRightMove);
        // Nothing takes a press any more.
        ZEL_UI(m_run->ui, tap("template.enterBtn"));
        // The count stays at the one press that answered the word.
        QCOMPARE(m_run->card->count(StudyView::EVENT_CLICK_ENTER), 1);
    }

    // The marks follow the full answer, character by character. "Aplpe" against "Apple" differs at
    // places 2 and 3, giving "..xx.". In "ice cream" the space at place 3 is not marked, so the
    // empty second word gives four dots and five x's.
    void aMissMarksTheWrongPlacesAndReportsWrong_data() {
        QTest::addColumn<QString>("eng");
        QTest::addColumn<QString>("spelled");
        QTest::addColumn<QString>("red"); // 'x' for a place shown in red
        QTest::newRow("blanks left empty") << QStringLiteral("Apple") << QStringLiteral("Ap") << QStringLiteral("..xxx");
        QTest::newRow("two letters swapped") << QStringLiteral("Apple") << QStringLiteral("Aplpe") << QStringLiteral("..xx.");
        QTest::newRow("second word empty") << QStringLiteral("ice cream") << QStringLiteral("ice") << QStringLiteral("....xxxxx");
    }
    void aMissMarksTheWrongPlacesAndReportsWrong() {
        QFETCH(QString, eng);
        QFETCH(QString, spelled);
        QFETCH(QString, red);
        start(eng);
        spell(spelled);
        ZEL_UI(m_run->ui, tap("template.enterBtn"));
        // A miss clears the bank, so no second spelling can be started.
        QVERIFY(m_s->pieces().isEmpty());
        QVERIFY(m_run->card->points().isEmpty());
        QCOMPARE(m_run->card->count(StudyView::EVENT_DECK_ICON_UP), 0);
        const auto tf = m_run->ui.findAs<rt::TextField>(QStringLiteral("template.engTf"));
        QCOMPARE(tf->text(), eng);
        QString shown;
        // Formats are read by position in the whole answer, space included. A character without a
        // colour counts as not red.
        for (int i = 0; i < eng.size(); ++i)
            shown += tf->getTextFormat(i).color.value_or(0) == 0xEF5350 ? QLatin1Char('x') : QLatin1Char('.');
        QCOMPARE(shown, red);
        m_run->wordEnds();
        m_run->advance(100);
        QCOMPARE(checks(), 1);
        QVERIFY(!ZelCtrl::gi().cardData->isCorrect);
        QVERIFY(!ZelCtrl::gi().cardData->isRightMove);
        // One try: Enter again does nothing.
        m_s->checkAnswer();
        // The second check was called on the template itself, past the button, so its own one-try
        // rule is what keeps the count at one even when a word ends again.
        m_run->wordEnds();
        QCOMPARE(checks(), 1);
    }

    // Pressing the star gives the word up: the card becomes starred, the answer is shown and the
    // result is wrong, whatever was spelled so far.
    void theStarShowsTheWholeAnswerRedAndReportsWrong() {
        start(QStringLiteral("pear"));
        spell(QStringLiteral("pe"));
        ZEL_UI(m_run->ui, tap("template.forgetBtn"));
        QCOMPARE(m_run->card->points(), QStringList{PointData::PIN_SELECT});
        QVERIFY(ZelCtrl::gi().cardData->isPin());
        QVERIFY(m_run->card->lines.contains(StudyView::EVENT_CHANGE_BG + QStringLiteral(":3")));
        const auto tf = m_run->ui.findAs<rt::TextField>(QStringLiteral("template.engTf"));
        QCOMPARE(tf->text(), QStringLiteral("pear"));
        // All four letters are red, although "pe" was a right beginning. The star doesn't compare
        // the blanks as Enter does.
        for (int i = 0; i < 4; ++i) QCOMPARE(tf->getTextFormat(i).color.value_or(0), quint32(0xEF5350));
        QCOMPARE(checks(), 0);
        m_run->wordEnds();
        m_run->advance(500);
        QCOMPARE(checks(), 1);
        QVERIFY(!ZelCtrl::gi().cardData->isCorrect);
        QVERIFY(!ZelCtrl::gi().cardData->isRightMove);
        // Once the star has answered the card, neither button may add points or send another Enter
        // event.
        ZEL_UI(m_run->ui, tap("template.forgetBtn")); // once only
        ZEL_UI(m_run->ui, tap("template.enterBtn"));
        QCOMPARE(m_run->card->points(), QStringList{PointData::PIN_SELECT});
        QCOMPARE(m_run->card->count(StudyView::EVENT_CLICK_ENTER), 0);
    }

    // The size gives way, not the line limit: a text that would need three lines at 50 is set at
    // 35.
    void theMeaningFitsInAtMostTwoLines_data() {
        QTest::addColumn<QString>("kor");
        QTest::addColumn<int>("size");
        QTest::newRow("two lines") << QStringLiteral("사과나무의 열매, 둥근 과일 하나") << 50;
        QTest::newRow("three lines") << QStringLiteral("사과나무의 열매, 둥글고 붉은 과일, 아삭하고 달콤한 맛") << 35;
    }
    void theMeaningFitsInAtMostTwoLines() {
        QFETCH(QString, kor);
        QFETCH(int, size);
        start(QStringLiteral("apple"), false, false, kor);
        const auto tf = m_run->ui.findAs<rt::TextField>(QStringLiteral("template.korTf"));
        QCOMPARE(tf->defaultTextFormat().size.value_or(0), size);
        // The field's middle stays at the same height at either size, so a smaller text is centred
        // again and not left at the old top.
        QCOMPARE(tf->y() + tf->height() / 2, 388.5);
    }

    // Leaves between the right answer and its report. Disposing twice must be harmless, and the
    // word's end, arriving later, must not reach the card.
    void leftWhileTheWordPlaysNothingFiresLater() {
        start(QStringLiteral("pear"));
        spell(QStringLiteral("pear"));
        ZEL_UI(m_run->ui, tap("template.enterBtn"));
        m_s->dispose();
        m_s->dispose();
        m_run->wordEnds();
        m_run->advance(1000);
        QCOMPARE(checks(), 0);
        QCOMPARE(m_run->card->numChildren(), 0);
    }
};

QTEST_MAIN(tst_Scramble)
#include "tst_Scramble.moc"
