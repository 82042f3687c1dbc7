/*
 * Tests the bank's pieces alone, on a headless stage and without the scramble template around
 * them. A small parent sprite stands in for the bank: pieces are placed in it by name, tapped
 * through the UI driver, and their bubbling events are counted there. The tests pin down when a
 * piece may speak, how its used state is tied to its drawing, and that a disposed piece stays
 * silent.
 */
#include "app/view/study/template/component/ScrambleDeletePiece.h"
#include "app/view/study/template/component/ScrambleKeyPiece.h"
#include "app/view/study/template/component/ScramblePiece.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>

using namespace zel;

namespace {

// Counts the SEND_UP events that bubble out of the pieces it holds.
class Bank : public rt::Sprite {
public:
    // One listener on the parent serves all pieces, because the event bubbles. Its target is still
    // the piece that sent it, and the cast gives null if anything else did.
    Bank() {
        addEventListener(ScramblePiece::SEND_UP, [this](rt::Event& e) {
            ++sent;
            from = dynamic_cast<ScramblePiece*>(e.target());
        });
    }
    int sent = 0;
    // Not owned, so it is good for comparing while the test itself holds the piece.
    ScramblePiece* from = nullptr;
};

} // namespace

// The pieces a learner presses: a letter piece speaks once per press until it is turned on again,
// the delete piece on every press; presses are taken at pointer down.
class tst_ScramblePieces : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    // The run scope comes first, since the driver takes its clock as well as the stage.
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<Bank> m_bank;

    // The name becomes the last part of the tap path, so "p" is reached as "bank.p". Pieces placed
    // together need different x values, or one would cover the other.
    template <class P>
    std::shared_ptr<P> place(const QString& name, double x) {
        auto piece = std::make_shared<P>();
        piece->setName(name);
        piece->setX(x);
        piece->setY(700);
        m_bank->addChild(piece);
        return piece;
    }

private Q_SLOTS:
    // The symbols are loaded before any piece is made. The driver is built on the stage and the
    // clock, so both have to exist by then.
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        rt::SymbolLibrary::instance().loadAll();
        m_host = std::make_unique<rt::HeadlessStage>();
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_run->clock());
        m_bank = std::make_shared<Bank>();
        m_bank->setName(QStringLiteral("bank"));
        m_host->addChild(m_bank);
    }
    // Takes everything down in the reverse order of init(), so the driver is gone before the stage
    // and clock it was given.
    void cleanup() {
        m_bank.reset();
        m_ui.reset();
        m_host.reset();
        m_run.reset();
    }

    // Follows the count of sent events: 0 before the piece has a letter, 1 after two taps, then
    // one more for each on() followed by a tap. The owner has to call on() again, or a piece it
    // refused stays silent.
    void aLetterPieceSpeaksOncePerPressUntilTurnedOnAgain() {
        auto piece = place<ScrambleKeyPiece>(QStringLiteral("p"), 65);
        QCOMPARE(piece->type(), ScramblePiece::SCRAMBLE_TYPE_KEY);
        QVERIFY(piece->isOn());

        // Not yet given its letter: deaf.
        ZEL_UI(*m_ui, tap("bank.p"));
        QCOMPARE(m_bank->sent, 0);

        piece->setKeyData(QStringLiteral("A"), 3);
        QCOMPARE(piece->character(), QStringLiteral("A")); // its own letter case
        QCOMPARE(piece->idx(), 3u);
        ZEL_UI(*m_ui, tap("bank.p"));
        ZEL_UI(*m_ui, tap("bank.p"));
        QCOMPARE(m_bank->sent, 1);
        QCOMPARE(m_bank->from, piece.get());
        QVERIFY(piece->isOn()); // silent, but not drawn used: the owner decides

        piece->on();
        piece->on(); // listening once, not twice
        ZEL_UI(*m_ui, tap("bank.p"));
        // Two calls of on() and one tap add a single event. A doubled listener would have brought
        // the count to 3.
        QCOMPARE(m_bank->sent, 2);
        piece->on();
        ZEL_UI(*m_ui, tap("bank.p"));
        QCOMPARE(m_bank->sent, 3);
    }

    // Frame 1 is the available look and frame 2 the used one. isOn() has to read the frame itself,
    // so moving the frame by hand changes the answer without a call of on() or off().
    void aLetterPieceIsOffExactlyWhileItShowsTheUsedFrame() {
        auto piece = place<ScrambleKeyPiece>(QStringLiteral("p"), 65);
        piece->setKeyData(QStringLiteral("e"), 0);
        auto frame = piece->getChildAs<rt::MovieClip>(QStringLiteral("frame"));
        QVERIFY(frame);
        QCOMPARE(frame->currentFrame(), 1);

        piece->off();
        QCOMPARE(frame->currentFrame(), 2);
        QVERIFY(!piece->isOn());
        ZEL_UI(*m_ui, tap("bank.p"));
        QCOMPARE(m_bank->sent, 0);

        frame->gotoAndStop(1); // the flag is the drawing, not a copy of it
        QVERIFY(piece->isOn());
        frame->gotoAndStop(2);
        QVERIFY(!piece->isOn());

        piece->on();
        QCOMPARE(frame->currentFrame(), 1);
        QVERIFY(piece->isOn());
        ZEL_UI(*m_ui, tap("bank.p"));
        QCOMPARE(m_bank->sent, 1);
    }

    // Unlike a letter, this piece needs no setKeyData() before its first press and no on() between
    // presses, and off() leaves it available.
    void theDeletePieceSpeaksOnEveryPress() {
        auto piece = place<ScrambleDeletePiece>(QStringLiteral("del"), 200);
        QCOMPARE(piece->type(), ScramblePiece::SCRAMBLE_TYPE_DELETE);
        QCOMPARE(piece->character(), QString());
        piece->off(); // no used state
        QVERIFY(piece->isOn());
        // The count rises with each tap, without the piece being turned on in between.
        for (int i = 1; i <= 3; ++i) {
            ZEL_UI(*m_ui, tap("bank.del"));
            QCOMPARE(m_bank->sent, i);
        }
    }

    // Disposing takes a piece out of its parent, empties it and removes its press listener. The
    // second dispose of the delete piece must do no harm.
    void disposedPiecesLeaveTheBankAndGoSilent() {
        auto letter = place<ScrambleKeyPiece>(QStringLiteral("p"), 65);
        letter->setKeyData(QStringLiteral("x"), 0);
        auto del = place<ScrambleDeletePiece>(QStringLiteral("del"), 200);
        letter->dispose();
        del->dispose();
        del->dispose();
        QCOMPARE(m_bank->numChildren(), 0);
        QCOMPARE(letter->numChildren(), 0);
        QVERIFY(!letter->hasEventListener(QStringLiteral("mouseDown")));
        QVERIFY(!del->hasEventListener(QStringLiteral("mouseDown")));
        // Put back by a careless owner, they still say nothing.
        m_bank->addChild(del);
        // The event is sent straight to the piece, past the driver, so silence here comes from the
        // removed listener and not from the piece being out of reach.
        del->dispatchEvent(QStringLiteral("mouseDown"), true);
        QCOMPARE(m_bank->sent, 0);
    }
};

QTEST_MAIN(tst_ScramblePieces)
#include "tst_ScramblePieces.moc"
