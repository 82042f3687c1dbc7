/*
 * Builds a BlankModule from a text and checks its rows and positions, then spells into it and
 * reads the result back. init() sets the platform flag and card width on the shared ZelCtrl before
 * a test calls build(), since the layout is made for that card. fill() places letters one by one
 * through addString, getUserInput reads them back together with the pass entries, and
 * deleteEndString undoes the last one. A test that builds twice disposes the first row itself.
 */
#include "app/model/ZelCtrl.h"
#include "app/view/study/template/component/Blank.h"
#include "app/view/study/template/component/BlankModule.h"
#include "korvane7/edu/Answer.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/RunScope.h"

#include <QtTest>

using namespace zel;

// The row of blanks the scramble exercises spell into: lines and pass entries, the fit to the
// card, placing, taking back and reading what has been spelled.
class tst_BlankModule : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    std::unique_ptr<rt::HeadlessStage> m_host;
    // Replaced by each build(). The stage also holds the row, so assigning a new one does not take
    // the old one off the stage.
    std::shared_ptr<BlankModule> m_row;

    // The text is set before the row joins the stage, so the blanks exist by the time it is
    // displayed.
    void build(const QString& text) {
        m_row = std::make_shared<BlankModule>();
        m_row->setData(text);
        m_host->addChild(m_row);
    }
    // Blanks that take input, in order.
    QList<std::shared_ptr<Blank>> inputs() const {
        QList<std::shared_ptr<Blank>> out;
        // The bundle also holds pass entries, such as spaces, hyphens and commas, which count as
        // entries but take no letter.
        for (const auto& b : m_row->bundle())
            if (!b->isPass) out << b;
        return out;
    }
    void fill(const QString& letters) {
        for (const QChar c : letters) m_row->addString(QString(c));
    }
    // Drops the characters that the row supplies itself as pass entries: "well, well done" becomes
    // the 12 letters "wellwelldone".
    static QString onlyLetters(const QString& text) {
        QString out;
        for (const QChar c : text)
            if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char(',')) out += c;
        return out;
    }

private Q_SLOTS:
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        rt::SymbolLibrary::instance().loadAll();
        ZelCtrl::gi().isMobile = true;
        // Half of this width is the 375 that the centring checks use.
        ZelCtrl::gi().appWid = 750;
        m_host = std::make_unique<rt::HeadlessStage>();
    }
    void cleanup() {
        // A test may already have released the row, so it can be null here.
        if (m_row) m_row->dispose();
        m_row.reset();
        m_host.reset();
        m_run.reset();
    }

    // Entries are inputs plus pass entries, less a space lost at a row cut. "as soon as possible"
    // has 19 characters: the middle space goes, leaving 18 entries, two of them spaces, hence 16
    // inputs. "well, well done" keeps all 15: 12 letters, a comma and two spaces.
    void rowsAndPassEntries_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("one word") << QStringLiteral("apple") << 1 << 5 << 5 << QStringLiteral("apple");
        QTest::newRow("two words, one row") << QStringLiteral("ice cream") << 1 << 9 << 8 << QStringLiteral("ice cream");
        QTest::newRow("short hyphenated: two rows") << QStringLiteral("T-shirt") << 2 << 7 << 6 << QStringLiteral("T-shirt");
        // The space at the cut belongs to no row.
        QTest::newRow("four words: two rows") << QStringLiteral("as soon as possible") << 2 << 18 << 16
                                              << QStringLiteral("as soonas possible");
        QTest::newRow("comma: a pass entry") << QStringLiteral("well, well done") << 2 << 15 << 12
                                             << QStringLiteral("well, well done");
    }
    void rowsAndPassEntries() {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(int, entries);
        QFETCH(int, inputs);
        QFETCH(QString, readBack);
        build(text);
        QCOMPARE(m_row->rows().size(), rows);
        // The vertical offset is carried by the blanks inside a row, so it is read from the first
        // child.
        for (int i = 0; i < rows; ++i) QCOMPARE(m_row->rows()[i]->getChildAt(0)->y(), BlankModule::ROW_STEP * i);
        QCOMPARE(m_row->bundle().size(), entries);
        QCOMPARE(m_row->inputBlanks(), inputs);
        QCOMPARE(m_row->freeBlanks(), inputs);
        // Only letters are placed, yet the text read back has its spaces, hyphens and commas
        // again.
        fill(onlyLetters(text));
        QCOMPARE(m_row->freeBlanks(), 0);
        QCOMPARE(m_row->getUserInput(), readBack);
    }

    void blanksStepAcrossTheRowAndEachRowIsCentred() {
        build(QStringLiteral("ice cream"));
        const auto& all = m_row->bundle();
        // Letters step by 66 and the space takes 20: the fourth place would be 198, so the c of
        // "cream" stands at 218. The -1 marks the space, which has no position to check.
        const QList<double> xs{0, 66, 132, -1, 218, 284, 350, 416, 482};
        for (int i = 0; i < all.size(); ++i) {
            if (xs[i] < 0) {
                QVERIFY(all[i]->isPass);
                QVERIFY(!all[i]->parent()); // a space is never drawn
                continue;
            }
            QCOMPARE(all[i]->x(), xs[i]);
        }
        const auto& row = m_row->rows()[0];
        // Centred by the row's measured width around the middle of the 750 wide card.
        QCOMPARE(row->x(), 375 - row->width() / 2);
        QVERIFY(!m_row->isSizeDown());

        // Takes the first row off the stage before m_row is pointed at a new one.
        m_row->dispose();
        build(QStringLiteral("T-shirt"));
        QCOMPARE(m_row->rows()[1]->getChildAt(0)->y(), BlankModule::ROW_STEP);
        // Unlike a space, a hyphen is drawn: its text shows without a box, and it still takes no
        // input.
        const auto hyphen = m_row->bundle()[1];
        QCOMPARE(hyphen->tf()->text(), QStringLiteral("-"));
        QVERIFY(hyphen->isShow());
        QVERIFY(!hyphen->bg()->visible());
        QVERIFY(hyphen->isPass);
    }

    void aRowWiderThanTheCardShrinksOnceAndIsCentredAgain() {
        build(QStringLiteral("extraordinaryy")); // 14 letters, one row of 14 * 66 px
        QVERIFY(m_row->isSizeDown());
        QVERIFY(m_row->isBornAgain());
        QVERIFY(m_row->keepScale() < 1);
        // The largest scale of steps of 0.01 that fits.
        QVERIFY(m_row->width() <= 602);
        // Dividing by the scale gives the unscaled width, and one step more must overflow. For a
        // plain 924, 0.65 gives 600.6 and fits, while 0.66 gives 609.8 and does not.
        QVERIFY(m_row->width() / m_row->keepScale() * (m_row->keepScale() + 0.01) > 602);
        const auto& row = m_row->rows()[0];
        // The scale is not left on the row's parent; the blanks are laid out again with a smaller
        // step, so x values are already in card pixels.
        QCOMPARE(row->parent()->scaleX(), 1.0);
        QCOMPARE(row->x(), 375 - row->width() / 2);
        QCOMPARE(m_row->bundle()[1]->x(), 66 * m_row->keepScale());
        QCOMPARE(m_row->bundle().size(), 14); // the first build's blanks are gone
        QCOMPARE(m_row->rows().size(), 1);
    }

    // The comparison minds case: against "Apple" only the capital A is right for the first blank.
    void aPlacedCharacterIsColouredAgainstItsBlank_data() {
        QTest::addColumn<QString>("placed");
        QTest::addColumn<bool>("right");
        QTest::newRow("the same capital") << QStringLiteral("A") << true;
        QTest::newRow("its small letter") << QStringLiteral("a") << false;
        QTest::newRow("another letter") << QStringLiteral("p") << false;
    }
    void aPlacedCharacterIsColouredAgainstItsBlank() {
        QFETCH(QString, placed);
        QFETCH(bool, right);
        build(QStringLiteral("Apple"));
        m_row->addString(placed);
        const auto first = inputs()[0];
        // A wrong character is still shown as placed; only its colour tells.
        QCOMPARE(first->tf()->text(), placed);
        QCOMPARE(first->tf()->getTextFormat(0).color.value_or(0),
                 right ? korvane7::Answer::rightColour() : quint32(0xEF5350));
        QVERIFY(!inputs()[1]->isShow());
    }

    void takingBackEmptiesTheLastFilledBlank() {
        build(QStringLiteral("ice cream"));
        // With nothing filled there is nothing to take back, and the space is not taken in its
        // place. Empty blanks add nothing when read, so only the space remains.
        QCOMPARE(m_row->deleteEndString(), QString());
        QCOMPARE(m_row->getUserInput(), QStringLiteral(" "));
        fill(QStringLiteral("icec"));
        QCOMPARE(m_row->deleteEndString(), QStringLiteral("c"));
        QCOMPARE(m_row->getUserInput(), QStringLiteral("ice "));
        // The last filled blank is now before the space, so taking back steps over the pass entry
        // to the e.
        QCOMPARE(m_row->deleteEndString(), QStringLiteral("e"));
        // The blank just emptied is the next one to be filled, so x lands in the place of the e.
        m_row->addString(QStringLiteral("x"));
        QCOMPARE(m_row->getUserInput(), QStringLiteral("icx "));
        // Nothing placed past the last blank.
        fill(QStringLiteral("cream!!"));
        QCOMPARE(m_row->getUserInput(), QStringLiteral("icx cream"));
    }

    void disposedTheRowLeavesNothingBehind() {
        build(QStringLiteral("as soon as possible"));
        // Held weakly, so the test itself does not keep the blank alive after the row lets it go.
        const std::weak_ptr<Blank> blank = m_row->bundle()[0];
        m_row->dispose();
        // A second call has to be harmless, as an owner and cleanup code may both dispose the row.
        m_row->dispose();
        QCOMPARE(m_host->stage().numChildren(), 0);
        QCOMPARE(m_row->numChildren(), 0);
        QVERIFY(m_row->bundle().isEmpty());
        // Something else may still hold the blank for a while; it is enough that it no longer
        // hangs under a parent.
        QVERIFY(!blank.lock() || !blank.lock()->parent());
        m_row.reset();
    }
};

QTEST_MAIN(tst_BlankModule)
#include "tst_BlankModule.moc"
