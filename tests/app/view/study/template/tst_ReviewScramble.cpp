/*
 * Plays the letter-scramble practice as a learner would: a test deals a card, shows the review,
 * taps pieces by name and moves the fixture's clock on, then checks what is shown, played and
 * reported. The tests share the fixture `f` and the ZelCtrl singleton, so a mode setting has to be
 * written before the review is shown. The helpers look the practice up again on each call, because
 * closing it takes it off the stage.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/view/study/template/Review.h"
#include "app/view/study/template/component/ReviewScramble.h"
#include "app/view/study/template/component/ScramblePiece.h"
#include "korvane7/edu/Answer.h"
#include "runtime/display/TextField.h"
#include "ReviewTemplateFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

// The letter-scramble practice over the review card: opened by its button or by itself for a word
// from the letter scramble, the automatic check on the last letter, a new turn 3000 ms later, and
// nothing reported to the study whatever is done in it.
class tst_ReviewScramble : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> f;

    // The previous deck is set on the card before the show, since the review decides from it
    // whether to open the practice at once.
    std::shared_ptr<Review> showReview(const QString& eng, const QString& prevDeck = {}) {
        auto card = TemplateFixture::deal(eng, QStringLiteral("사과"), DeckType::DECK3);
        card->prevDeck = prevDeck;
        TemplateFixture::waveOf(2);
        return f->show<Review>();
    }
    std::shared_ptr<ReviewScramble> practice() { return f->ui.findAs<ReviewScramble>("reviewScramble"); }
    // Taps the first available letter piece of `ch`.
    bool place(const QString& ch) {
        auto open = practice();
        if (!open) return false;
        // Only a bank piece that is still on can match, so a letter that occurs twice takes two
        // calls: the second `p` of "apple" goes to the piece the first call left. With no piece
        // left for the letter, nothing is tapped and the result is false.
        for (const auto& piece : open->pieces())
            if (piece->type() == ScramblePiece::SCRAMBLE_TYPE_KEY && piece->isOn() && piece->character() == ch)
                return f->ui.tap(QStringLiteral("reviewScramble.panel.") + piece->name());
        return false;
    }
    // Needs the practice open, as the pointer is not checked. Used pieces are included, and the
    // order is that of pieces(), which the tests compare.
    QStringList bank() {
        QStringList letters;
        for (const auto& piece : practice()->pieces())
            if (piece->type() == ScramblePiece::SCRAMBLE_TYPE_KEY) letters << piece->character();
        return letters;
    }

private Q_SLOTS:
    void init() {
        f = std::make_unique<TemplateFixture>();
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
    }
    void cleanup() { f.reset(); }

    void opensByItselfOnlyForAWordFromTheLetterScramble_data() {
        QTest::addColumn<QString>("prevDeck");
        QTest::addColumn<bool>("open");
        QTest::newRow("from deck 6") << DeckType::DECK6 << true;
        QTest::newRow("from L2") << DeckType::DECKL2 << true;
        QTest::newRow("from deck 5") << DeckType::DECK5 << false;
    }
    void opensByItselfOnlyForAWordFromTheLetterScramble() {
        QFETCH(QString, prevDeck);
        QFETCH(bool, open);
        showReview(QStringLiteral("apple"), prevDeck);
        QCOMPARE(f->ui.isShown("reviewScramble"), open);
        // A card from deck 5 opens the practice by the button, after which all rows go through the
        // same closing checks.
        if (!open) ZEL_UI(f->ui, tap("card.scrambleBtn"));
        QVERIFY(f->ui.isShown("reviewScramble"));
        ZEL_UI(f->ui, tap("reviewScramble.closeBtn"));
        QVERIFY(!f->ui.find("reviewScramble"));
        QVERIFY(f->ui.canTap("card.completeBtn"));
    }

    void theLastLetterChecksByItselfAndANewTurnComes_data() {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << "a p p l e" << true;
        QTest::newRow("a wrong last letter") << "a p p e l" << false;
    }
    void theLastLetterChecksByItselfAndANewTurnComes() {
        QFETCH(QString, letters);
        QFETCH(bool, right);
        showReview(QStringLiteral("apple"), DeckType::DECK6);
        QCOMPARE(bank(), (QStringList{"a", "e", "l", "p", "p"}));
        for (const QString& ch : letters.split(' ')) QVERIFY2(place(ch), qPrintable(ch));
        QVERIFY(f->ui.isShown("reviewScramble.engTf"));
        // The field shows the correct word even after "appel"; the sound and the colour tell right
        // from wrong.
        QCOMPARE(f->ui.text("reviewScramble.engTf"), QStringLiteral("apple"));
        f->advance(10);
        QCOMPARE(f->playsOf(right ? QStringLiteral("sndChime1") : QStringLiteral("horn")), 1);
        // Index 3 is the first letter where "appel" departs from "apple", e against l, so its
        // colour tells the two rows apart.
        const auto engTf = f->ui.findAs<rt::TextField>("reviewScramble.engTf");
        QCOMPARE(engTf->getTextFormat(3).color.value_or(0), right ? korvane7::Answer::RIGHT_COLOUR : korvane7::Answer::WRONG_COLOUR);
        // While the answer shows no piece takes a tap.
        QVERIFY(!f->ui.isShown("reviewScramble.panel"));
        // 10 ms of the wait have already passed, so this ends exactly on the new turn: 10 + 2990 =
        // 3000.
        f->advance(ReviewScramble::NEW_TURN_MS - 10);
        QVERIFY(!f->ui.isShown("reviewScramble.engTf"));
        QCOMPARE(bank().size(), 5);
        for (const auto& piece : practice()->pieces()) QVERIFY(piece->isOn());
        // It reports nothing.
        QVERIFY(f->catcher->points.isEmpty());
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 0);
    }

    void aHyphenPieceIsADecoyAndLongTermAddsTwoSmallLetters() {
        ZelCtrl::gi().studyType = ZelCtrl::STUDY_TYPE_LONG;
        showReview(QStringLiteral("T-shirt"), DeckType::DECK6);
        const QStringList letters = bank();
        QVERIFY(letters.contains("-"));
        // Six letters and the hyphen make 7 pieces, and long-term study adds 2, so 9.
        QCOMPARE(letters.size(), 7 + 2);
        // In long-term study the bank is in alphabetical order without regard to case.
        QStringList sorted = letters;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(letters, sorted);
    }

    void closingDuringTheWaitCancelsTheNewTurn() {
        auto review = showReview(QStringLiteral("cat"), DeckType::DECK6);
        for (const char* ch : {"c", "a", "t"}) QVERIFY(place(ch));
        // Holding the pointer keeps the practice alive after it leaves the stage, so its disposed
        // state can still be read.
        auto open = practice();
        ZEL_UI(f->ui, tap("reviewScramble.closeBtn"));
        // Twice the wait goes by, so a turn timer left running would have fired.
        f->advance(ReviewScramble::NEW_TURN_MS * 2);
        QVERIFY(open->isDisposed());
        QVERIFY(!f->ui.find("reviewScramble"));
        // The card goes on as if nothing happened.
        ZEL_UI(f->ui, tap("card.completeBtn"));
        f->advance(Review::COMPLETE_DELAY_MS);
        QCOMPARE(f->catcher->count(StudyView::EVENT_CHECK_ANSWER), 1);
        review->dispose();
    }
};

QTEST_MAIN(tst_ReviewScramble)
#include "tst_ReviewScramble.moc"
