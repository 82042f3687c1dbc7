/*
 * Draws and measures one answer blank from four symbol parts: the text field, its box, a cursor
 * and a hint field. A set-data call or setSpell stores the answer that show(), the hints and
 * checkCorrect later read, so it comes first. m_isShow follows show and hide alone; text that
 * arrives through appendText or a set-data call leaves it as it was. The first-letter hint blinks
 * on a timer that appendText or dispose ends.
 */
#include "app/view/study/template/component/Blank.h"

#include "app/model/module/TfAsister.h"
#include "korvane7/edu/Answer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
// The width margins a one-character word takes, whatever setting gave.
int singleCharacterMargin(const QString& word) {
    if (word == QLatin1String("a")) return 15;
    if (word == QLatin1String("i") || word == QLatin1String("I")) return 12;
    return 23;
}
// Where a sentence input blank starts its centred text, by its word.
double sentenceOffset(const QString& word) {
    if (word.size() >= 2) return -7;
    if (word == QLatin1String("i") || word == QLatin1String("I")) return 0;
    return 2;
}
} // namespace

Blank::Blank() : SymbolView(QStringLiteral("Blank")) {
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_cursorMc = part<rt::MovieClip>(QStringLiteral("cursorMc"));
    m_hintTf = part<rt::TextField>(QStringLiteral("hintTf"));
    m_tf->setMouseEnabled(false);
    m_hintTf->setMouseEnabled(false);
    m_cursorMc->stop();
    m_cursorMc->setVisible(false);
}

Blank::~Blank() = default;

void Blank::setSpell(const QString& letter) { m_answer = letter; }

void Blank::setDataSpell(const QString& letter, bool keepText, bool hideBox) {
    m_answer = letter;
    m_tf->setMaxChars(int(letter.size()));
    m_bg->setVisible(!hideBox);
    if (keepText) {
        m_tf->setText(letter);
    } else {
        m_tf->setText(QString());
        m_tf->setVisible(true);
    }
}

void Blank::setting(int size, double letterSpacing, int textWidthMargin, int boxWidthMargin, int textHeightMargin,
                    int boxHeightMargin) {
    TfAsister::sizeAndLetterSpacing(*m_tf, size, letterSpacing);
    m_textWidthMargin = textWidthMargin;
    m_boxWidthMargin = boxWidthMargin;
    m_textHeightMargin = textHeightMargin;
    m_boxHeightMargin = boxHeightMargin;
}

void Blank::setDataWord(const QString& word, bool keepText, bool hideBox) {
    QString bare = word;
    bare.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    m_answer = bare;
    rt::TextFormat left;
    left.align = rt::TextFormat::Align::Left;
    m_tf->setDefaultTextFormat(left);
    m_tf->setMaxChars(int(bare.size()));
    // The word is set even when it must stay hidden, because the box is sized from the measured
    // text; it is emptied again at the end.
    m_tf->setText(bare);

    int textWidthMargin = m_textWidthMargin;
    int boxWidthMargin = m_boxWidthMargin;
    // A single character replaces both width margins, so "a" gets a field and a box 15 wider than
    // its text.
    if (bare.size() == 1) textWidthMargin = boxWidthMargin = singleCharacterMargin(bare);

    const double textWidth = m_tf->textWidth();
    m_tf->setWidth(textWidth + textWidthMargin);
    m_tf->setHeight(m_tf->textHeight() + m_textHeightMargin);
    m_bg->setWidth(textWidth + boxWidthMargin);
    m_bg->setHeight(m_tf->height() + m_boxHeightMargin);
    m_bg->setVisible(!hideBox);

    // Leaves 5 above and below the cursor; the floor of 1 keeps the height positive in a box of 10
    // or less.
    m_cursorMc->setHeight(std::max(1.0, m_bg->height() - 10));
    m_cursorMc->setY(5);

    // Half the spare width goes on the left, then a small shift: text 60 wide in a box of 80
    // starts at 10 - 7 = 3 for a word of two or more characters.
    if (isSentenceInput) m_tf->setX((m_bg->width() - textWidth) * 0.5 + sentenceOffset(bare));

    if (!keepText) {
        m_tf->setText(QString());
        m_tf->setVisible(true);
    }
}

void Blank::setColor(quint32 colour) { TfAsister::setColor(*m_tf, colour); }

void Blank::show(const QString& text) {
    m_tf->setText(text);
    m_isShow = true;
}

void Blank::show() { show(m_answer); }

QString Blank::hide() {
    const QString shown = m_tf->text();
    m_tf->setText(QString());
    m_isShow = false;
    return shown;
}

void Blank::hideBg() { m_bg->setVisible(false); }

void Blank::appendText(const QString& text) {
    m_tf->appendText(text);
    // Typing ends only a blinking hint; a whole-answer hint stays under the letters.
    if (m_blink) {
        stopBlink();
        m_hintTf->setVisible(false);
        m_cursorMc->setVisible(true);
    }
}

void Blank::checkCorrect() {
    const int typed = m_tf->length();
    if (typed == 0) return;
    // Only as much of the answer as was typed is compared: "apq" for "apple" is checked against
    // "app", so letters still to come are not marked wrong.
    korvane7::Answer::showCheckAnswer(*m_tf, m_answer.left(typed), korvane7::Answer::WRONG_COLOUR, true);
}

void Blank::showFirstSpell() {
    m_tf->setText(m_answer.left(1));
    m_tf->setVisible(true);
}

void Blank::showHint(bool wholeAnswer) {
    rt::TextFormat format = m_tf->defaultTextFormat();
    // The hint takes the typed text's format except its colour, which is set below by a format
    // holding nothing else.
    format.color.reset();
    m_hintTf->setDefaultTextFormat(format);
    m_hintTf->setX(m_tf->x());
    m_hintTf->setY(m_tf->y());
    // Typed letters lie over the hint.
    setChildIndex(m_tf.get(), numChildren() - 1);
    rt::TextFormat colour;
    if (!wholeAnswer) {
        colour.color = FIRST_HINT_COLOUR;
        m_hintTf->setDefaultTextFormat(colour);
        m_hintTf->setText(m_answer.left(1));
        m_hintTf->setVisible(true);
        m_cursorMc->setVisible(false);
        m_blink = true;
        // The timer handle is kept in a member so that stopBlink and dispose can end the calls
        // into this object.
        m_blinkTimer = rt::TimerHandle::interval(BLINK_MS, [this] { onBlink(); }, this);
        return;
    }
    colour.color = WHOLE_HINT_COLOUR;
    m_hintTf->setDefaultTextFormat(colour);
    m_hintTf->setText(m_answer);
    m_hintTf->setWidth(m_hintTf->textWidth() + 10);
    m_hintTf->setVisible(true);
    // Letters typed so far are dropped; the learner starts again over the grey answer.
    if (m_tf->length() > 0) m_tf->setText(QString());
}

void Blank::onBlink() {
    if (!m_blink) {
        m_blinkTimer.reset();
        m_hintTf->setVisible(false);
        return;
    }
    m_hintTf->setVisible(!m_hintTf->visible());
    m_cursorMc->setVisible(false);
}

void Blank::stopBlink() {
    m_blink = false;
    m_blinkTimer.reset();
}

void Blank::compareAnswer(const QString& typed, const QString& expected) {
    const double boxWidth = m_bg->width();
    m_bg->setVisible(false);
    rt::TextFormat bold;
    bold.font = QStringLiteral("SF_UI_Display_Bold");
    // The size drops by 2 and the field moves down 2 to match. With no size in either format, 12
    // is taken and the text is set at 10.
    bold.size = m_tf->defaultTextFormat().size.value_or(rt::TextFormat::defaults().size.value_or(12)) - 2;
    m_tf->setDefaultTextFormat(bold);
    m_tf->setY(m_tf->y() + 2);
    m_tf->setText(typed);
    m_tf->setWidth(boxWidth + 10);
    m_tf->setVisible(true);
    korvane7::Answer::showCheckAnswer(*m_tf, expected, korvane7::Answer::WRONG_COLOUR);
    m_hintTf->setVisible(false);
}

void Blank::showCursor(bool) {
    // A field at x 5 with text 40 wide puts the cursor at 51.
    m_cursorMc->setX(m_tf->x() + m_tf->textWidth() + CURSOR_GAP);
    m_cursorMc->setVisible(true);
    m_cursorMc->play();
}

void Blank::hideCursor() {
    m_cursorMc->stop();
    m_cursorMc->setVisible(false);
    m_cursorMc->setX(0);
}

bool Blank::isFull() const { return m_tf->length() >= m_tf->maxChars(); }

void Blank::dispose() {
    // The blink timer stops before the base is disposed, so no tick reaches the parts afterwards.
    stopBlink();
    m_cursorMc->stop();
    SymbolView::dispose();
}

} // namespace zel
