/*
 * Checks text fields from stored text through formats and layout to keyboard input and
 * composition. Some tests call a TextField directly; others put it on a HeadlessStage, where a tap
 * gives it the focus and typed keys then reach it, are filtered, change the text and send CHANGE.
 * A Recorder notes events in order, so the tests can compare the whole sequence and not just the
 * final text. Exact pixel sizes depend on the font, so measurements are mostly checked as ranges
 * or against each other.
 */
#include "runtime/display/FocusEvent.h"
#include "runtime/display/FontRegistry.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/TextField.h"
#include "support/Recorder.h"

#include <QKeyEvent>
#include <QtTest>

using namespace rt;

namespace {
// Makes a field with only the size set in its default format. The format is given before any text,
// since it applies only to text set afterwards.
std::shared_ptr<TextField> field(double w, double h, double size = 30) {
    auto tf = std::make_shared<TextField>();
    tf->setWidth(w);
    tf->setHeight(h);
    TextFormat f;
    f.size = size;
    tf->setDefaultTextFormat(f);
    return tf;
}
} // namespace

// A slot ending in _data fills a table, and Qt Test then runs the slot of the same name once for
// each row.
class TestTextField : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineBreaksReadAsCarriageReturns_data();
    void lineBreaksReadAsCarriageReturns();
    void metricsFromTheLayout();
    void nonFiniteFormatAndBoxValuesStayFinite();
    void wordWrapCountsDisplayedLines();
    void autoSizeFitsTheText();
    void rangeFormatOverwritesAndDefaultFormatWaits();
    void htmlTextTakesOnlyTheSubset_data();
    void htmlTextTakesOnlyTheSubset();
    void layoutIsCachedAcrossFrames();
    void inputFieldTypesAndEdits();
    void inputRulesFilterTyping_data();
    void inputRulesFilterTyping();
    void arrowsMoveBetweenLines();
    void koreanComposition();
    void keysReachListenersAndCanBePrevented();
    void qtKeysMapToTheCodes_data();
    void qtKeysMapToTheCodes();
    void boldAliasResolves();
};

// Each kind of line break is stored as one carriage return, and a CR LF pair counts as a single
// break.
void TestTextField::lineBreaksReadAsCarriageReturns_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("lines");
    QTest::newRow("lf") << "one\ntwo" << "one\rtwo" << 2;
    QTest::newRow("crlf") << "one\r\ntwo" << "one\rtwo" << 2;
    QTest::newRow("cr") << "a\rb\rc" << "a\rb\rc" << 3;
    QTest::newRow("plain") << "단어" << "단어" << 1;
    QTest::newRow("no rich text") << "<b>bold</b>" << "<b>bold</b>" << 1;
}

void TestTextField::lineBreaksReadAsCarriageReturns() {
    QFETCH(QString, set);
    QFETCH(QString, read);
    QFETCH(int, lines);
    auto tf = field(600, 200);
    tf->setMultiline(true);
    tf->setText(set);
    QCOMPARE(tf->text(), read);
    QCOMPARE(tf->numLines(), lines);
    // The length counts the stored text, not the text passed in: "one\r\ntwo" has 8 characters
    // going in and 7 afterwards.
    QCOMPARE(tf->length(), int(read.size()));
}

void TestTextField::metricsFromTheLayout() {
    auto tf = field(600, 100);
    tf->setText("Hello");
    const double one = tf->textWidth();
    QVERIFY(one > 40 && one < 120);
    const double h = tf->textHeight();
    QVERIFY(h >= 30 && h < 60);
    tf->setText("Hello\rHello");
    QCOMPARE(tf->textWidth(), one);
    QVERIFY(std::abs(tf->textHeight() - 2 * h) < 1);
    // A line keeps the carriage return that ends it; the last line has none.
    QCOMPARE(tf->getLineText(0), QString("Hello\r"));
    QCOMPARE(tf->getLineText(1), QString("Hello"));
    tf->setText("");
    QCOMPARE(tf->textWidth(), 0.0);
    QCOMPARE(tf->textHeight(), 0.0);
    // Empty text measures 0 by 0 but still counts as one line.
    QCOMPARE(tf->numLines(), 1);
    // Letter spacing widens the text.
    TextFormat spaced;
    // Five letters at 5 each add about 25, which clears the margin of 20 below. The new format
    // sets no size, so the comparison also relies on the earlier size of 30 staying in force.
    spaced.letterSpacing = 5;
    tf->setDefaultTextFormat(spaced);
    tf->setText("Hello");
    QVERIFY(tf->textWidth() > one + 20);
}

void TestTextField::nonFiniteFormatAndBoxValuesStayFinite() {
    // Sizes and spacing computed by screens (a fit loop dividing by a zero width) may be NaN or
    // infinite; they must not reach the font, the layout or the painter.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    auto tf = field(600, 100);
    tf->setAutoSize(TextField::AutoSize::Left);
    tf->setText("Hello 안녕");
    // Measured before any bad value is applied, as the reference for the check further down.
    const double plainWidth = tf->textWidth();
    TextFormat bad;
    bad.size = inf;
    bad.letterSpacing = nan;
    bad.leading = nan;
    tf->setTextFormat(bad);
    QVERIFY(std::isfinite(tf->textWidth()) && std::isfinite(tf->textHeight()));
    QVERIFY(std::isfinite(tf->width()) && std::isfinite(tf->height()));
    bad.size = nan;
    bad.letterSpacing = inf;
    tf->setTextFormat(bad);
    // The spacing is infinite this time, so it too must add nothing, and the infinite size from
    // the first format must not linger.
    QVERIFY(std::abs(tf->textWidth() - plainWidth) < 1); // NaN size and spacing count as unset
    QVERIFY(std::isfinite(tf->textHeight()));
    tf->setAutoSize(TextField::AutoSize::None);
    // Dividing a width by this zero scale would give infinity. Automatic sizing is switched off
    // first so that the width set here is the one that counts.
    tf->setScaleX(0);
    tf->setWidth(1e300);
    QVERIFY(std::isfinite(tf->width()));
    QVERIFY(!Renderer::renderObject(*tf, 1.0).isNull());
}

void TestTextField::wordWrapCountsDisplayedLines() {
    auto tf = field(200, 300);
    tf->setWordWrap(true);
    tf->setMultiline(true);
    tf->setText("the quick brown fox jumps over the lazy dog");
    QVERIFY(tf->numLines() >= 3);
    // The text has 196 of the 200 units, because the box keeps 2 free on each side.
    QVERIFY(tf->textWidth() <= 196);
    // Switching the wrapping off must lay the same text out again without a new setText. The
    // single line may then run wider than the box.
    tf->setWordWrap(false);
    QCOMPARE(tf->numLines(), 1);
    QVERIFY(tf->textWidth() > 196);
}

void TestTextField::autoSizeFitsTheText() {
    auto tf = field(300, 20);
    tf->setX(100);
    tf->setAutoSize(TextField::AutoSize::Center);
    tf->setText("짧은");
    QCOMPARE(tf->width(), tf->textWidth() + 4);
    QCOMPARE(tf->height(), tf->textHeight() + 4);
    // The box began at x = 100 with a width of 300, so its centre is 100 + 150 = 250. As the width
    // shrinks to the text, x has to move right to hold it.
    QCOMPARE(tf->x() + tf->width() / 2, 250.0); // the centre stays
}

void TestTextField::rangeFormatOverwritesAndDefaultFormatWaits() {
    auto tf = field(600, 100);
    tf->setText("apple");
    TextFormat red = tf->defaultTextFormat();
    red.color = 0xEF5350;
    red.size = 20;
    // The end index is exclusive: 1 to 3 colours the letters at 1 and 2 and leaves 3 black.
    tf->setTextFormat(red, 1, 3);
    QCOMPARE(*tf->getTextFormat(0).color, 0x000000u);
    QCOMPARE(*tf->getTextFormat(1).color, 0xEF5350u);
    QCOMPARE(*tf->getTextFormat(2).size, 20.0);
    QCOMPARE(*tf->getTextFormat(3).color, 0x000000u);
    // Applying the complete default format with another colour overwrites every attribute.
    TextFormat blue = tf->defaultTextFormat();
    blue.color = 0x0000FF;
    tf->setTextFormat(blue, 0, 5);
    // The size of 20 set on this letter gives way to the 30 carried in the copied default format.
    QCOMPARE(*tf->getTextFormat(2).size, 30.0);
    QCOMPARE(*tf->getTextFormat(2).color, 0x0000FFu);
    // A new default format shows only on text set afterwards.
    TextFormat big;
    big.size = 40;
    tf->setDefaultTextFormat(big);
    QCOMPARE(*tf->getTextFormat(0).size, 30.0);
    // Setting the same text again must not be skipped as no change, because this is what brings
    // the new default format in.
    tf->setText(tf->text());
    QCOMPARE(*tf->getTextFormat(0).size, 40.0);
    // The blue belonged to the replaced text. The new default sets no colour, so black remains.
    QCOMPARE(*tf->getTextFormat(0).color, 0x000000u);
}

void TestTextField::htmlTextTakesOnlyTheSubset_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("line breaks") << "a<br>b<BR/>c" << "a\rb\rc";
    // Entities are decoded once, after the tags are recognised, so &lt;b&gt; ends as the literal
    // text <b> and is not read as a tag.
    QTest::newRow("entities") << "&lt;b&gt; &amp; &quot;q&quot; &#54620;" << "<b> & \"q\" 한";
    // Only the tags go. The text between them stays, so the x inside the script element is kept.
    QTest::newRow("unknown tags dropped") << "<img src='http://x'>hi<script>x</script>" << "hix";
    QTest::newRow("unterminated tag kept as text") << "a < b" << "a < b";
    // The break goes between paragraphs and none follows the last one. Tag names match in either
    // case.
    QTest::newRow("paragraphs") << "<p>a</p><P>b</p>" << "a\rb";
    QTest::newRow("numeric line feed") << "a&#10;b" << "a\rb";
    // D800 is half of a surrogate pair and the second number is beyond Unicode, so neither names a
    // character, and both stay as written.
    QTest::newRow("bad entities kept") << "&#xD800; &#99999999999; &bogus;" << "&#xD800; &#99999999999; &bogus;";
}

void TestTextField::htmlTextTakesOnlyTheSubset() {
    QFETCH(QString, html);
    QFETCH(QString, text);
    auto tf = field(600, 100);
    tf->setHtmlText(html);
    QCOMPARE(tf->text(), text);
    // Reuses the field from the row above, so no formatting may carry over from it. Bold ends with
    // its tag, and C returns to the default colour.
    tf->setHtmlText("<b>A</b><font color=\"#EF5350\">B</font>C");
    QCOMPARE(tf->text(), QString("ABC"));
    QVERIFY(*tf->getTextFormat(0).bold && !*tf->getTextFormat(1).bold);
    QCOMPARE(*tf->getTextFormat(1).color, 0xEF5350u);
    QCOMPARE(*tf->getTextFormat(2).color, 0x000000u);
    QCOMPARE(tf->htmlText(), QString("ABC"));
}

void TestTextField::layoutIsCachedAcrossFrames() {
    HeadlessStage host;
    auto tf = field(400, 100);
    tf->setText("캐시 cache");
    host.addChild(tf);
    host.render();
    // The counter is shared by the whole class, so only differences mean anything. It is read
    // after a first render, which has already laid the text out.
    const quint64 before = TextField::layoutCount();
    host.render();
    host.render();
    tf->setX(30); // moving does not lay the text out again
    host.render();
    QCOMPARE(TextField::layoutCount(), before);
    tf->setText("changed");
    host.render();
    QCOMPARE(TextField::layoutCount(), before + 1);
}

void TestTextField::inputFieldTypesAndEdits() {
    HeadlessStage host;
    auto tf = field(400, 50);
    tf->setType(TextField::Type::Input);
    tf->setPosition(100, 100);
    host.addChild(tf);
    zeltest::Recorder rec;
    // The listener holds a raw pointer, because a shared pointer stored inside the field's own
    // listener would keep the field alive for ever.
    tf->addEventListener(Event::CHANGE, [&rec, raw = tf.get()](Event&) { rec.add(raw->text()); });
    tf->addEventListener(FocusEvent::FOCUS_IN, [&](Event&) { rec.add("in"); });
    host.tap(150, 120);
    QCOMPARE(host.stage().focus(), std::static_pointer_cast<InteractiveObject>(tf));
    host.typeText("Hi");
    host.key(KeyCode::BACKSPACE);
    host.typeText("ey");
    QCOMPARE(tf->text(), QString("Hey"));
    // Every typed letter and every deletion sends its own CHANGE, after the focus event: "Hi"
    // gives H and Hi, the backspace H, and "ey" He and Hey.
    QCOMPARE(rec.joined(), QString("in,H,Hi,H,He,Hey"));
    host.key(KeyCode::LEFT);
    // The first LEFT moves the caret from 3 to 2, and this one, with shift, extends the selection
    // to 1. That selects the "e", which the typed "a" replaces.
    host.key(KeyCode::LEFT, {true});
    QCOMPARE(tf->selectionBeginIndex(), 1);
    QCOMPARE(tf->selectionEndIndex(), 2);
    host.typeText("a");
    QCOMPARE(tf->text(), QString("Hay"));
    host.key(KeyCode::ENTER); // single line: no break
    QCOMPARE(tf->text(), QString("Hay"));
    // Copy and paste through the clipboard.
    tf->setSelection(0, 3);
    // A + 2 is C and A + 21 is V, both pressed with the control key. END in between drops the
    // selection; otherwise the paste would replace "Hay" with itself and not append it.
    host.key(KeyCode::A + 2, {false, true});
    host.key(KeyCode::END);
    host.key(KeyCode::A + 21, {false, true});
    QCOMPARE(tf->text(), QString("HayHay"));
    tf->setText("Hay");
    // A click elsewhere takes the focus away; typing then goes nowhere.
    host.tap(10, 1000);
    QVERIFY(!host.stage().focus());
    host.typeText("zz");
    QCOMPARE(tf->text(), QString("Hay"));
    // A password field shows stars but reports the text.
    tf->setDisplayAsPassword(true);
    QCOMPARE(tf->text(), QString("Hay"));
}

// A maxChars of 0 sets no limit. In restrict, a leading ^ excludes the characters that follow, and
// a backslash makes the dash a plain character where it would otherwise form a range.
void TestTextField::inputRulesFilterTyping_data() {
    QTest::addColumn<QString>("restrict");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("refused"); // typed over a selection, it must not delete it
    QTest::newRow("max chars") << "" << 4 << false << "abcdef" << "abcd" << "";
    QTest::newRow("range") << "a-z" << 0 << false << "aB3c" << "ac" << "B";
    QTest::newRow("exclusion") << "^0-9" << 0 << false << "a1b2" << "ab" << "5";
    QTest::newRow("escaped dash") << "0-9\\-" << 0 << false << "010-1234" << "010-1234" << "x";
    QTest::newRow("multiline keeps breaks") << "" << 0 << true << "a\nb" << "a\rb" << "";
    QTest::newRow("single line drops breaks") << "" << 0 << false << "a\nb" << "ab" << "\n";
}

void TestTextField::arrowsMoveBetweenLines() {
    HeadlessStage host;
    auto tf = field(400, 200);
    tf->setType(TextField::Type::Input);
    tf->setMultiline(true);
    host.addChild(tf);
    host.tap(390, 190); // below the text: the caret goes to the end
    host.typeText("abc");
    host.key(KeyCode::ENTER);
    host.typeText("defgh");
    QCOMPARE(tf->text(), QString("abc\rdefgh"));
    host.key(KeyCode::UP);
    // The text is abc at 0 to 2, the break at 3 and defgh at 4 to 8. The caret comes from 9 and
    // stops at 3, in front of the break.
    QCOMPARE(tf->caretIndex(), 3); // the first line is shorter: its end
    host.key(KeyCode::LEFT);
    // The selection stays anchored at 2 and runs into the second line, which starts at 4. Where
    // exactly it ends depends on the letter widths, hence the loose check.
    host.key(KeyCode::DOWN, {true});
    QCOMPARE(tf->selectionBeginIndex(), 2);
    QVERIFY(tf->selectionEndIndex() >= 5);
    host.key(KeyCode::UP); // from the first line: to the start
    host.key(KeyCode::UP);
    QCOMPARE(tf->caretIndex(), 0);
}

void TestTextField::inputRulesFilterTyping() {
    QFETCH(QString, restrict);
    QFETCH(int, maxChars);
    QFETCH(bool, multiline);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    auto tf = field(400, 200);
    tf->setType(TextField::Type::Input);
    tf->setRestrict(restrict);
    tf->setMaxChars(maxChars);
    tf->setMultiline(multiline);
    // Goes straight to the field's typing rules, with no stage or focus involved.
    tf->insertTyped(typed);
    QCOMPARE(tf->text(), result);
    QFETCH(QString, refused);
    if (refused.isEmpty()) return;
    tf->setSelection(0, tf->length());
    // The filter has to run before the selection is deleted. With "ac" selected and only a-z
    // allowed, typing B returns false and leaves "ac" in place.
    QVERIFY(!tf->insertTyped(refused));
    QCOMPARE(tf->text(), result);
}

void TestTextField::koreanComposition() {
    HeadlessStage host;
    auto tf = field(400, 60);
    tf->setType(TextField::Type::Input);
    host.addChild(tf);
    host.tap(10, 10);
    zeltest::Recorder rec;
    tf->addEventListener(Event::CHANGE, [&rec, raw = tf.get()](Event&) { rec.add(raw->text()); });
    host.compose("ㅎ");
    host.compose("하");
    host.compose("한");
    QCOMPARE(tf->text(), QString()); // composing is not text yet
    QCOMPARE(tf->preeditText(), QString("한"));
    // One step commits the finished syllable and opens the next composition with the second
    // argument, as an input method does when typing runs on.
    host.commit("한", "ㄱ");
    host.compose("그");
    host.compose("글");
    host.commit("글");
    QCOMPARE(tf->text(), QString("한글"));
    QCOMPARE(tf->preeditText(), QString());
    // Only the two commits send CHANGE; the composing steps in between send none.
    QCOMPARE(rec.joined(), QString("한,한글"));
    QCOMPARE(tf->caretIndex(), 2);
    QVERIFY(tf->caretRect().x() > 30);
    // A composition drawn inside the field renders without trouble.
    host.compose("ㅋ");
    QVERIFY(!host.render().isNull());
}

void TestTextField::keysReachListenersAndCanBePrevented() {
    HeadlessStage host;
    zeltest::Recorder rec;
    host.stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        rec.add(QString("%1%2").arg(k.keyCode).arg(k.shiftKey ? "+shift" : ""));
        if (k.keyCode == KeyCode::BACK) e.preventDefault();
    });
    // key returns true unless a listener prevents the default action, so only BACK gives false
    // below. A + 1 is B, recorded as 66.
    QVERIFY(host.key(KeyCode::ENTER));
    QVERIFY(host.key(KeyCode::A + 1, {true}));
    QVERIFY(!host.key(KeyCode::BACK)); // kept from closing the app
    QCOMPARE(rec.joined(), QString("13,66+shift,16777238"));
}

// The keypad flag separates keys that Qt reports with the same value: Key_1 is 49 on the main row
// and 97 on the keypad.
void TestTextField::qtKeysMapToTheCodes_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("code");
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << false << 8;
    QTest::newRow("return") << int(Qt::Key_Return) << false << 13;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << true << 13;
    QTest::newRow("escape") << int(Qt::Key_Escape) << false << 27;
    QTest::newRow("digit 1") << int(Qt::Key_1) << false << 49;
    QTest::newRow("keypad 1") << int(Qt::Key_1) << true << 97;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << true << 96;
    QTest::newRow("letter z") << int(Qt::Key_Z) << false << 90;
    QTest::newRow("quote") << int(Qt::Key_Apostrophe) << false << 222;
    QTest::newRow("back") << int(Qt::Key_Back) << false << KeyCode::BACK;
    // Qt reports the shifted character as a key of its own. No shift modifier is passed here, so
    // the mapping must get from Key_Exclam back to the 1 key by itself.
    QTest::newRow("shift 1 keeps its key") << int(Qt::Key_Exclam) << false << 49;
}

void TestTextField::qtKeysMapToTheCodes() {
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, code);
    QKeyEvent e(QEvent::KeyPress, qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(KeyCode::fromQt(e), code);
}

void TestTextField::boldAliasResolves() {
    auto tf = field(400, 60);
    TextFormat f;
    // Bold is never set in the format. The weight checked below has to come from the font name
    // alone.
    f.font = "SF_UI_Display_Bold";
    tf->setDefaultTextFormat(f);
    tf->setText("Apple");
    const QFont font = FontRegistry::instance().font(tf->getTextFormat(0));
    QCOMPARE(font.families().first(), QString("Noto Sans CJK KR"));
    QCOMPARE(font.weight(), QFont::Bold);
    // QFont only repeats what was asked for, while QFontInfo tells which font was actually
    // matched, so this line fails if another one is substituted.
    QVERIFY(QFontInfo(font).family().contains("Noto Sans CJK"));
}

QTEST_MAIN(TestTextField)
#include "tst_TextField.moc"
