/*
 * Drives a stage text field from both sides: through its own setters, and through what a host
 * shows for it. Headless tests call a model directly; Qt tests send key clicks to a line edit
 * lying on a widget. Either way, typing, keys and focus travel from the shown side back to the
 * field, which sends events that a recorder joins into one string, so the checks cover order as
 * well as content. A host belongs to a stage, so the Qt tests install theirs before the field gets
 * that stage and uninstall it with a null host at the end.
 */
#include "runtime/display/FocusEvent.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StageWindow.h"
#include "runtime/services/HeadlessNativeField.h"
#include "runtime/services/HeadlessNativeFieldHost.h"
#include "runtime/services/NativeLineEdit.h"
#include "runtime/services/NativeTextField.h"
#include "runtime/services/QtNativeFieldHost.h"
#include "support/Recorder.h"

#include <QtTest>

using rt::NativeTextField;

namespace {
// Each listener writes a short "who:what" entry. The lambdas copy the name but hold the recorder,
// and for CHANGE the field, by reference, so both must be alive whenever such an event is sent.
void recordEvents(NativeTextField& field, const QString& who, zeltest::Recorder& rec) {
    field.addEventListener(rt::FocusEvent::FOCUS_IN, [&rec, who](rt::Event&) { rec.add(who + ":in"); });
    field.addEventListener(rt::FocusEvent::FOCUS_OUT, [&rec, who](rt::Event&) { rec.add(who + ":out"); });
    // Reads the text when the event arrives, so the entry shows that the field already holds the
    // new value by then.
    field.addEventListener(rt::Event::CHANGE, [&rec, who, &field](rt::Event&) { rec.add(who + ":change=" + field.text()); });
    field.addEventListener(rt::KeyboardEvent::KEY_UP, [&rec, who](rt::Event& e) {
        // The cast is unchecked: it relies on KEY_UP being dispatched with a KeyboardEvent object.
        rec.add(who + ":up" + QString::number(static_cast<rt::KeyboardEvent&>(e).keyCode));
    });
}

// Some values are set before the field has a stage and some after. This passes through both routes
// to the host: state handed over when the field is first shown, and changes pushed while it is
// showing.
std::shared_ptr<NativeTextField> loginField(const rt::StagePtr& stage) {
    auto field = std::make_shared<NativeTextField>();
    field->setSoftKeyboardType("email");
    field->setReturnKeyLabel("go");
    field->setFontFamily("Noto_Sans_CJK_KR_Regular");
    field->setFontSize(30);
    field->setColor(0xB8D0F7);
    field->setLocale("en_US");
    field->setStage(stage);
    field->setViewPort(QRectF(153, 629, 500, 50));
    field->setText("아이디 입력");
    return field;
}

// Returns a plain reference, which keeps nothing alive; callers hold the stage for as long as they
// use it.
rt::HeadlessNativeFieldHost& headlessHost(const rt::StagePtr& stage) {
    return *rt::HeadlessNativeFieldHost::forStage(stage);
}
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestNativeTextField : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headlessModelShowsTheFieldState();
    void typingKeepsToRestrictAndMaxChars_data();
    void typingKeepsToRestrictAndMaxChars();
    void focusMovesAndKeysReport();
    void disposeIsSafeAtAnyTime();
    void lineEditFollowsTheWindowScale();
    void lineEditReportsTypingKeysAndFocus();
    void stageWindowCarriesTheFields();
};

void TestNativeTextField::headlessModelShowsTheFieldState() {
    auto stage = std::make_shared<rt::Stage>();
    auto field = loginField(stage);
    auto& host = headlessHost(stage);
    QCOMPARE(host.fields().size(), size_t(1));
    const rt::NativeFieldState& shown = host.fields().front()->state();
    QCOMPARE(shown.viewPort, QRectF(153, 629, 500, 50));
    QCOMPARE(shown.text, QString("아이디 입력"));
    QCOMPARE(shown.returnKeyLabel, QString("go"));
    QCOMPARE(shown.color, quint32(0xB8D0F7));
    field->setDisplayAsPassword(true);
    QVERIFY(host.fields().front()->state().displayAsPassword);
    // The point lies inside the view port, which spans x 153 to 653 and y 629 to 679. Hiding the
    // field must make the same point hit nothing, although the field is still on the stage.
    QCOMPARE(host.fieldAt(QPointF(200, 650)), host.fields().front());
    field->setVisible(false);
    QCOMPARE(host.fieldAt(QPointF(200, 650)), nullptr);

    field->setStage(nullptr); // off the stage: no field shown
    QVERIFY(host.fields().empty());
    field->setStage(stage);
    QCOMPARE(host.fields().front()->state().text, QString("아이디 입력")); // shown again as it was
}

void TestNativeTextField::typingKeepsToRestrictAndMaxChars_data() {
    QTest::addColumn<QString>("restrict");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no rule") << "" << 0 << "한글 ok!" << "한글 ok!";
    // Matching is case sensitive, so "A" goes, and so do the hyphen and the space; the hyphens in
    // the rule only mark ranges.
    QTest::newRow("lower letters and digits") << "a-z0-9" << 0 << "Ab1-c 2" << "b1c2";
    // A rule that opens with ^ starts from everything allowed and takes the digits away.
    QTest::newRow("anything but digits") << "^0-9" << 0 << "a1b2" << "ab";
    // The C++ literal yields one backslash, which makes the hyphen after it a plain character
    // instead of a range mark.
    QTest::newRow("escaped hyphen") << "0-9\\-" << 0 << "010-1234 a" << "010-1234";
    // Here ^ comes after an allowed range and removes x from it; the capital X was outside a-z to
    // begin with.
    QTest::newRow("range then refused part") << "a-z^x" << 0 << "axbyX" << "aby";
    QTest::newRow("max chars") << "" << 4 << "abcdef" << "abcd";
    // The limit counts accepted characters. Filtering "1a2b3c4" leaves 1234, cut to 123; cutting
    // the raw input to three first would have left only 12.
    QTest::newRow("both") << "0-9" << 3 << "1a2b3c4" << "123";
}

void TestNativeTextField::typingKeepsToRestrictAndMaxChars() {
    QFETCH(QString, restrict);
    QFETCH(int, maxChars);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    auto stage = std::make_shared<rt::Stage>();
    NativeTextField field;
    field.setRestrict(restrict);
    field.setMaxChars(maxChars);
    field.setStage(stage);
    zeltest::Recorder rec;
    recordEvents(field, "f", rec);
    rt::HeadlessNativeField* model = headlessHost(stage).fields().front();
    model->type(typed);
    QCOMPARE(field.text(), expected);
    // One type call gives a single change event with the final text, however many characters were
    // typed or refused.
    QCOMPARE(rec.joined(), "f:change=" + expected);
    field.setText("code sets anything"); // rules apply to typing, not to the program
    QCOMPARE(model->state().text, QString("code sets anything"));
}

void TestNativeTextField::focusMovesAndKeysReport() {
    auto stage = std::make_shared<rt::Stage>();
    NativeTextField id, pw;
    id.setStage(stage);
    pw.setStage(stage);
    zeltest::Recorder rec;
    recordEvents(id, "id", rec);
    recordEvents(pw, "pw", rec);
    auto& host = headlessHost(stage);
    // The host lists its fields in the order they came onto the stage, so index 0 is id and index
    // 1 is pw.
    rt::HeadlessNativeField* idModel = host.fields().at(0);
    rt::HeadlessNativeField* pwModel = host.fields().at(1);

    id.assignFocus();
    QVERIFY(id.hasFocus());
    idModel->type("kim");
    idModel->pressKey(13); // the soft keyboard's Next
    // Focusing the second field takes focus from the first, and the log must show id:out before
    // pw:in.
    pwModel->tapIn();
    pwModel->type("pw1");
    // Key 8 is Backspace: the last character goes and CHANGE is sent before KEY_UP, hence
    // "pw:change=pw" ahead of "pw:up8".
    pwModel->pressKey(8);
    pwModel->blur();
    QCOMPARE(rec.joined(), QString("id:in,id:change=kim,id:up13,id:out,pw:in,pw:change=pw1,pw:change=pw,pw:up8,pw:out"));
    QVERIFY(!id.hasFocus() && !pw.hasFocus());

    rec.clear();
    // Typing must be ignored by a field that is read-only, and then by one that is hidden. Editing
    // is switched back on in between, so the second attempt can be refused for visibility alone.
    id.setEditable(false);
    idModel->type("x");
    id.setEditable(true);
    id.setVisible(false);
    idModel->type("y");
    QCOMPARE(rec.joined(), QString());
    NativeTextField offStage;
    offStage.assignFocus(); // nothing to focus, nothing happens
    QVERIFY(!offStage.hasFocus());
}

void TestNativeTextField::disposeIsSafeAtAnyTime() {
    auto stage = std::make_shared<rt::Stage>();
    auto& host = headlessHost(stage);
    zeltest::Recorder rec;

    // Disposed from inside its own key handler, while focused.
    auto field = std::make_shared<NativeTextField>();
    field->setStage(stage);
    recordEvents(*field, "f", rec);
    // Added after the recording listeners, so "f:up13" is logged before the field disposes itself.
    // The final log has no "f:out": disposing a focused field sends no focus event.
    field->addEventListener(rt::KeyboardEvent::KEY_UP, [&](rt::Event&) { field->dispose(); });
    rt::HeadlessNativeField* model = host.fields().front();
    model->focus();
    model->pressKey(13);
    QVERIFY(field->isDisposed());
    QVERIFY(host.fields().empty());
    QCOMPARE(host.focused(), nullptr);
    // Calls on a disposed field must do nothing; in particular, setting the stage again must not
    // bring it back into the host's list.
    field->setText("after");
    field->assignFocus();
    field->setStage(stage);
    field->dispose();
    QVERIFY(host.fields().empty());

    // Disposed on the key's way down (Backspace too): the key's rest reaches nobody.
    for (const int key : {13, 8}) {
        auto early = std::make_shared<NativeTextField>();
        early->setStage(stage);
        early->setText("ab");
        early->addEventListener(rt::KeyboardEvent::KEY_DOWN, [&early](rt::Event&) { early->dispose(); });
        early->addEventListener(rt::KeyboardEvent::KEY_UP, [&rec](rt::Event&) { rec.add("late up"); });
        host.fields().front()->pressKey(key);
        QVERIFY(early->isDisposed());
        // The text stays whole for Backspace too, because KEY_DOWN comes before the deletion and
        // disposal there cancels the rest. A stray KEY_UP would show as "late up" in the log
        // compared at the end.
        QCOMPARE(early->text(), QString("ab"));
        QVERIFY(host.fields().empty());
    }

    // Gone without dispose, and a field whose stage went first.
    {
        // Leaving the block destroys the field while it has focus, and the destructor alone has to
        // clear both the host's list and its focus.
        NativeTextField temporary;
        temporary.setStage(stage);
        temporary.assignFocus();
    }
    QVERIFY(host.fields().empty());
    QCOMPARE(host.focused(), nullptr);
    NativeTextField orphan;
    {
        auto shortStage = std::make_shared<rt::Stage>();
        orphan.setStage(shortStage);
    }
    orphan.setText("still fine");
    orphan.dispose();
    QCOMPARE(rec.joined(), QString("f:in,f:up13"));
}

void TestNativeTextField::lineEditFollowsTheWindowScale() {
    auto stage = std::make_shared<rt::Stage>();
    QWidget surface;
    surface.resize(375, 667);
    auto host = std::make_shared<rt::QtNativeFieldHost>(&surface);
    host->setStageTransform(QTransform::fromScale(0.5, 0.5)); // the window shows the stage at half size
    rt::NativeFieldHost::install(stage, host);
    auto field = loginField(stage);
    field->setDisplayAsPassword(true);
    const auto edits = surface.findChildren<rt::NativeLineEdit*>();
    QCOMPARE(edits.size(), 1);
    rt::NativeLineEdit* edit = edits.first();
    // Halving gives edges at 76.5, 314.5, 326.5 and 339.5. Rounding outwards makes them 76, 314,
    // 327 and 340, hence 251 by 26.
    QCOMPARE(edit->geometry(), QRect(76, 314, 251, 26));
    QCOMPARE(edit->font().pixelSize(), 15);
    QCOMPARE(edit->text(), QString("아이디 입력"));
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QVERIFY(edit->inputMethodHints().testFlag(Qt::ImhEmailCharactersOnly));
    // The hint for hidden text is added to the one from the email keyboard type; neither may
    // replace the other.
    QVERIFY(edit->inputMethodHints().testFlag(Qt::ImhHiddenText));
    QCOMPARE(edit->inputMethodQuery(Qt::ImEnterKeyType).toInt(), int(Qt::EnterKeyGo));
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(0xB8, 0xD0, 0xF7));
    field->setDisplayAsPassword(false);
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);

    // The same edit must follow a new transform: 153 + 10 = 163 across, and at scale 1 the font is
    // back at 30 pixels.
    host->setStageTransform(QTransform(1, 0, 0, 1, 10, 0)); // the window grew; the stage sits 10 px in
    QCOMPARE(edit->geometry(), QRect(163, 629, 500, 50));
    QCOMPARE(edit->font().pixelSize(), 30);
    rt::NativeFieldHost::install(stage, nullptr);
}

void TestNativeTextField::stageWindowCarriesTheFields() {
    auto stage = std::make_shared<rt::Stage>();
    rt::StageWindow window(stage);
    window.resize(375, 667);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto host = rt::QtNativeFieldHost::attach(window);
    // Attaching also installs the host for the window's stage, so no separate install call is
    // needed here.
    QCOMPARE(rt::NativeFieldHost::of(stage), std::shared_ptr<rt::NativeFieldHost>(host));
    auto field = loginField(stage);
    // On an empty list value(0) gives a null pointer, which the next check reports, where first()
    // would not be allowed.
    rt::NativeLineEdit* edit = window.overlayLayer()->findChildren<rt::NativeLineEdit*>().value(0);
    QVERIFY(edit);
    window.resize(750, 1334);
    // The test only resizes the window, so the host has to notice by itself. The expected
    // rectangle comes from the window's own mapping, which keeps the test independent of how the
    // stage is fitted.
    QCOMPARE(edit->geometry(), window.stageToWindow().mapRect(QRectF(153, 629, 500, 50)).toAlignedRect());
    field->dispose();
    rt::NativeFieldHost::install(stage, nullptr);
}

void TestNativeTextField::lineEditReportsTypingKeysAndFocus() {
    auto stage = std::make_shared<rt::Stage>();
    QWidget surface;
    surface.resize(750, 1334);
    auto host = std::make_shared<rt::QtNativeFieldHost>(&surface);
    rt::NativeFieldHost::install(stage, host);
    auto field = std::make_shared<NativeTextField>();
    field->setRestrict("a-z0-9");
    field->setMaxChars(5);
    field->setStage(stage);
    field->setViewPort(QRectF(100, 100, 400, 50));
    zeltest::Recorder rec;
    recordEvents(*field, "f", rec);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    // Keyboard focus needs a shown and active window, and it arrives through the event loop, so
    // the check below polls instead of reading once.
    QApplication::setActiveWindow(&surface);
    field->assignFocus();
    QTRY_VERIFY(field->hasFocus());

    rt::NativeLineEdit* edit = surface.findChildren<rt::NativeLineEdit*>().first();
    QTest::keyClicks(edit, "aB1");
    QCOMPARE(field->text(), QString("a1"));
    // The field holds "a1" and has room for three more characters, so 2, 3 and 4 go in and 5 is
    // refused.
    QTest::keyClicks(edit, "2345");
    QCOMPARE(field->text(), QString("a1234"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(rec.log().contains("f:up13"));
    QVERIFY(rec.log().first() == "f:in");

    // Disposed from its Enter handler: the edit goes, nothing reports afterwards.
    field->addEventListener(rt::KeyboardEvent::KEY_UP, [&](rt::Event&) { field->dispose(); });
    // Emptied so that the last comparison sees just the second Return: its key-up entry and, after
    // the disposal, no change or focus entry.
    rec.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    // Polled, because the edit may go only once the event loop has turned; the edit pointer must
    // not be used after this.
    QTRY_VERIFY(surface.findChildren<rt::NativeLineEdit*>().isEmpty());
    QCOMPARE(rec.joined(), QString("f:up13"));
    rt::NativeFieldHost::install(stage, nullptr);
}

// The class with Q_OBJECT is defined in a .cpp, so the generated .moc has to be included here for
// its meta-object code to be built.
QTEST_MAIN(TestNativeTextField)
#include "tst_NativeTextField.moc"
