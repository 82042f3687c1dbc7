#include "app/view/common/KeyAlphabet.h"
#include "app/view/common/KeyPanel.h"
#include "korvane7/system/Random.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/SymbolLibrary.h"
#include "SharedViewFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::SharedViewFixture;

namespace {
// What the panel reported: each event's name, with the key read for GET_ALPHABET and isHide for
// CHANGE_STATE, as a listener reads them.
struct Heard {
    QStringList lines;
    void listen(KeyPanel& panel) {
        panel.addEventListener(KeyPanel::GET_ALPHABET, [this, &panel](rt::Event&) { lines << "key " + panel.key(); });
        panel.addEventListener(KeyPanel::GET_DELTE, [this](rt::Event&) { lines << "delete"; });
        panel.addEventListener(KeyPanel::GET_CONFIRM, [this](rt::Event&) { lines << "confirm"; });
        panel.addEventListener(KeyPanel::CHANGE_STATE, [this, &panel](rt::Event&) {
            lines << (panel.isHide() ? QStringLiteral("hide") : QStringLiteral("show"));
        });
    }
};

QStringList labels(const KeyPanel& panel) {
    QStringList all;
    for (const auto& key : panel.keys()) all << key->label();
    return all;
}
} // namespace

// The on-screen keyboard as a learner taps and types on it: one-shot shift, the apostrophe, delete
// and confirm, the pressed key, the hide tab, the hardware keys heard on the whole stage, the
// typing sounds, and nothing once it is gone.
class TestKeyPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<SharedViewFixture> m_run;
    std::shared_ptr<KeyPanel> m_panel;
    Heard m_heard;

    void build(bool withKeys = true) {
        m_panel = std::make_shared<KeyPanel>(withKeys);
        m_heard = {};
        m_heard.listen(*m_panel);
        m_run->host.addChild(m_panel);
    }
    bool tap(const QString& key) { return m_run->ui.tap(QStringLiteral("KeyPanel.") + key); }
    bool press(int code, bool shift = false) {
        rt::Stage::Modifiers held;
        held.shift = shift;
        return m_run->host.key(code, held);
    }
    // The typing sounds played so far: 1 for the first, 2 for the second.
    QList<int> sounds() {
        m_run->advance(20);
        QList<int> which;
        for (const auto& play : m_run->sound->plays())
            which << (play.name.contains("typing1") ? 1 : play.name.contains("typing2") ? 2 : 0);
        return which;
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        m_run = std::make_unique<SharedViewFixture>(QStringList{});
        m_heard = {};
        korvane7::Random::setSource([] { return 0.9; });
    }
    void cleanup() {
        if (m_panel) m_panel->dispose();
        m_panel.reset();
        m_run.reset();
    }

    void everyLetterHasItsKeyInSmallLetters() {
        build();
        QCOMPARE(m_panel->keys().size(), 26);
        QStringList sorted = labels(*m_panel);
        sorted.sort();
        QCOMPARE(sorted.join(QString()), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QVERIFY(!m_panel->isHide());
        QCOMPARE(m_panel->y(), 0.0);
    }

    // Shift is one-shot, on the screen and with Caps Lock; the labels show capitals only between
    // the shift and the first letter, and the shift key looks pressed meanwhile.
    void shiftCapitalisesOneLetter() {
        build();
        auto shiftKey = m_run->ui.findAs<rt::SimpleButton>("KeyPanel.$shift");
        const auto idle = shiftKey->upState();
        QVERIFY(tap("$shift"));
        QVERIFY(labels(*m_panel).contains("A"));
        QCOMPARE(shiftKey->upState(), shiftKey->downState());
        QCOMPARE(shiftKey->overState(), shiftKey->downState()); // also under the finger still on it
        QVERIFY(tap("$a"));
        QVERIFY(labels(*m_panel).contains("a"));
        QVERIFY(shiftKey->upState() != shiftKey->downState());
        QVERIFY(shiftKey->upState() != nullptr && idle != nullptr);
        QVERIFY(tap("$b"));
        press(rt::KeyCode::CAPS_LOCK);
        QVERIFY(labels(*m_panel).contains("C"));
        press('C');
        press('D');
        QCOMPARE(m_heard.lines, (QStringList{"key A", "key b", "key C", "key d"}));
        QVERIFY(!m_panel->isShift());
    }

    void hardwareShiftCapitalisesWithoutTheShiftFlag() {
        build();
        press('A', true);
        QVERIFY(!m_panel->isShift());
        QVERIFY(labels(*m_panel).contains("a"));
        press('B');
        QCOMPARE(m_heard.lines, (QStringList{"key A", "key b"}));
    }

    // The on-screen apostrophe keeps a pending shift, the hardware quote key spends it.
    void apostropheAndShift() {
        build();
        QVERIFY(tap("$shift"));
        QVERIFY(tap("$apo"));
        QVERIFY(m_panel->isShift());
        press(rt::KeyCode::QUOTE);
        QVERIFY(!m_panel->isShift());
        press('S');
        QCOMPARE(m_heard.lines, (QStringList{"key '", "key '", "key s"}));
    }

    // Which keys sound, and which of the two sounds each draw picks.
    void typingSounds_data() {
        QTest::addColumn<double>("draw");
        QTest::addColumn<QList<int>>("heard");
        // letter tap, delete tap, shift tap, Caps Lock, letter typed, quote, Backspace, Enter, confirm tap
        QTest::newRow("high draw") << 0.9 << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("middle draw") << 0.6 << QList<int>{2, 1, 2, 2, 2, 2};
        QTest::newRow("low draw") << 0.3 << QList<int>{2, 2, 2, 2, 2, 2};
    }
    void typingSounds() {
        QFETCH(double, draw);
        QFETCH(QList<int>, heard);
        korvane7::Random::setSource([draw] { return draw; });
        build();
        QVERIFY(tap("$q"));
        QVERIFY(tap("$delete"));
        QVERIFY(tap("$shift"));
        press(rt::KeyCode::CAPS_LOCK);
        press('W');
        press(rt::KeyCode::QUOTE);
        press(rt::KeyCode::BACKSPACE);
        press(rt::KeyCode::ENTER);
        QVERIFY(tap("$confirmBtn"));
        QCOMPARE(sounds(), heard);
        QCOMPARE(m_heard.lines, (QStringList{"key q", "delete", "key w", "key '", "delete", "confirm", "confirm"}));
    }

    void otherKeysDoNothing() {
        build();
        QVERIFY(tap("$shift"));
        const int before = sounds().size();
        for (int code : {48, 57, 96, 105, 112, 123, 32, 9, 27, 37, 188, 189, 16})
            press(code);
        QVERIFY(m_heard.lines.isEmpty());
        QCOMPARE(sounds().size(), before);
        QVERIFY(m_panel->isShift());
    }

    // The letter pressed last stays drawn pressed until the next key, tapped or typed, is handled.
    void thePressedKeyStaysDownUntilTheNext() {
        build();
        auto keyT = m_run->ui.findAs<KeyAlphabet>("KeyPanel.$t");
        auto keyY = m_run->ui.findAs<KeyAlphabet>("KeyPanel.$y");
        QVERIFY(tap("$t"));
        QVERIFY(keyT->isDown());
        QVERIFY(tap("$y"));
        QVERIFY(!keyT->isDown());
        QVERIFY(keyY->isDown());
        press('U');
        QVERIFY(!keyY->isDown());
        QVERIFY(tap("$t"));
        QVERIFY(tap("$delete"));
        QVERIFY(!keyT->isDown());
    }

    void theTabSlidesTheKeysAwayAndBack() {
        build();
        auto tab = m_run->ui.findAs<rt::MovieClip>("KeyPanel.downMc");
        QVERIFY(tap("downMc"));
        QVERIFY(m_panel->isHide());
        QCOMPARE(tab->currentFrame(), 2);
        m_run->ui.frames(1);
        QVERIFY(m_panel->y() > 0 && m_panel->y() < KeyPanel::HIDDEN_Y);
        m_run->ui.frames(60);
        QCOMPARE(m_panel->y(), KeyPanel::HIDDEN_Y);
        QVERIFY(!m_run->ui.canTap("KeyPanel.$a")); // below the stage's edge
        QVERIFY(tap("downMc"));                    // the tab stays in reach
        m_run->ui.frames(60);
        QCOMPARE(m_panel->y(), KeyPanel::SHOWN_Y);
        QCOMPARE(tab->currentFrame(), 1);
        QCOMPARE(m_heard.lines, (QStringList{"hide", "show"}));

        // Brought back by the exercise: no event.
        m_panel->setHideShowMode(true);
        m_run->ui.frames(60);
        m_panel->setHideShowMode(false);
        QVERIFY(!m_panel->isHide());
        m_run->ui.frames(60);
        QCOMPARE(m_panel->y(), 0.0);
        QCOMPARE(m_heard.lines.size(), 2);
    }

    // Without keys the panel is unseen and only the hardware keyboard types.
    void withoutKeysOnlyTheHardwareTypes() {
        build(false);
        QVERIFY(!m_run->ui.isShown("KeyPanel"));
        QVERIFY(m_panel->keys().isEmpty());
        press(rt::KeyCode::CAPS_LOCK);
        press('H');
        press('I');
        press(rt::KeyCode::ENTER);
        QCOMPARE(m_heard.lines, (QStringList{"key H", "key i", "confirm"}));
    }

    void hardwareKeysCanBeLeftOut() {
        m_panel = std::make_shared<KeyPanel>(true, false);
        m_heard.listen(*m_panel);
        m_run->host.addChild(m_panel);
        press('A');
        QVERIFY(m_heard.lines.isEmpty());
        QVERIFY(tap("$a"));
        QCOMPARE(m_heard.lines, QStringList{"key a"});
    }

    // A listener may dispose the panel on confirm; nothing reports after that, tapped or typed.
    void nothingReportsOnceDisposed() {
        build();
        m_panel->addEventListener(KeyPanel::GET_CONFIRM, [this](rt::Event&) { m_panel->dispose(); });
        QVERIFY(tap("$z"));
        press(rt::KeyCode::ENTER);
        QCOMPARE(m_heard.lines, (QStringList{"key z", "confirm"}));
        QVERIFY(!m_panel->parent());
        press('A');
        press(rt::KeyCode::BACKSPACE);
        m_panel->setHideShowMode(true);
        QCOMPARE(m_heard.lines.size(), 2);
        m_panel->dispose(); // twice is harmless
    }
};

QTEST_MAIN(TestKeyPanel)
#include "tst_KeyPanel.moc"
