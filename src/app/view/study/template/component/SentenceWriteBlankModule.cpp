/*
 * Turns a marked-up sentence into positioned Blank pieces and routes letters into its boxes.
 * setData() only stores the text; makeBlankSpell() splits it with tokens() and fills m_pieces and
 * m_inputs, so it has to run before typing, deleting or comparing can have an effect. m_inputs
 * holds the same objects as m_pieces, boxes only, in sentence order. The typing position is not
 * stored: firstNotFull() works it out each time, and m_cursor only records where the cursor is
 * drawn.
 */
#include "app/view/study/template/component/SentenceWriteBlankModule.h"

#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/view/study/template/component/Blank.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <QRegularExpression>

namespace zel {

namespace {
bool isMark(const QString& token) { return token == QLatin1String(".") || token == QLatin1String(","); }
} // namespace

const SentenceWriteBlankLayout& SentenceWriteBlankModule::phoneLayout() {
    static const SentenceWriteBlankLayout phone{38, 1, 7, 20, 2, 10, 4};
    return phone;
}

const SentenceWriteBlankLayout& SentenceWriteBlankModule::desktopLayout() {
    static const SentenceWriteBlankLayout desktop{35, 0, 10, 20, 5, 5, 4};
    return desktop;
}

// The layout is kept by reference, so it must outlive the module; the two static ones do.
SentenceWriteBlankModule::SentenceWriteBlankModule(const SentenceWriteBlankLayout& layout) : m_layout(layout) {
    m_container = std::make_shared<rt::Sprite>();
    m_container->setName(QStringLiteral("blankPanel"));
    addChild(m_container);
}

SentenceWriteBlankModule::~SentenceWriteBlankModule() = default;

void SentenceWriteBlankModule::setData(const QString& exampleBlankFill) { m_source = exampleBlankFill; }

// For example "well-known (cousin)." gives "well", "-", "known", "(cousin)" and ".".
QStringList SentenceWriteBlankModule::tokens(const QString& source) {
    QString spaced = source;
    spaced.replace(QLatin1Char('-'), QStringLiteral(" - "));
    QStringList out;
    // "(cousin)." : the mark after the group is a piece of its own, never a letter of the box.
    static const QRegularExpression closedThenMarks(QStringLiteral("^(.*\\))([.,!?]+)$"));
    for (const QString& spacedToken : spaced.split(QLatin1Char(' '))) {
        // A line break stands for itself, written alone or between two words ("breakfast^at").
        const QStringList parts = spacedToken.split(QLatin1Char('^'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) out << QStringLiteral("^");
            const QString& token = parts[i];
            // A lone "^" splits into two empty parts and must give just one "^". An empty token
            // without a caret, as two blanks in a row produce, is kept.
            if (token.isEmpty() && parts.size() > 1) continue;
            const auto match = closedThenMarks.match(token);
            if (match.hasMatch()) out << match.captured(1) << match.captured(2);
            else out << token;
        }
    }
    return out;
}

void SentenceWriteBlankModule::setUp(Blank& piece, bool input) const {
    piece.setting(m_layout.textSize, m_layout.letterSpacing, m_layout.textWidthMargin, m_layout.boxWidthMargin,
                  input ? m_layout.inputTextHeightMargin : m_layout.wordTextHeightMargin, m_layout.boxHeightMargin);
}

void SentenceWriteBlankModule::makeBlankSpell(bool greyHints) {
    // Clears the previous row first, so a repeated call rebuilds the sentence instead of adding to
    // it.
    dispose();
    m_greyHints = greyHints;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    double x = 0;
    double y = 0;
    bool afterInput = false;
    bool inGroup = false;
    const double lineStep = std::make_shared<Blank>()->height() + 4; // an unsized piece's height
    for (const QString& token : tokens(m_source)) {
        if (token == QLatin1String("^")) {
            x = 0;
            y += lineStep;
            continue;
        }
        // Every word of a parenthesised group is typed, each in a box of its own.
        const bool opens = token.contains(QLatin1Char('('));
        // Read before the closing parenthesis clears inGroup: in "(my cousin)" the token "(my"
        // opens the group and "cousin)" still counts as input.
        const bool input = opens || inGroup;
        if (opens) inGroup = true;
        if (token.contains(QLatin1Char(')'))) inGroup = false;

        auto piece = std::make_shared<Blank>();
        setUp(*piece, input);
        // The gap before a piece depends on its own kind and on whether the piece before it was a
        // box. A first word 100 px wide stands at -3 and leaves x at 97, so a box after it stands
        // at 97 + 7 = 104.
        if (input) {
            x += afterInput ? 20 : 7;
            piece->isSentenceInput = true;
            piece->setDataWord(token);
            piece->setColor(TYPED_COLOUR);
            m_inputs.append(piece);
        } else if (isMark(token)) {
            x += afterInput ? 14 : -6;
            piece->setDataWord(token, true, true);
        } else {
            x += afterInput ? 19 : -3;
            piece->setDataWord(token, true, true);
        }
        if (ctrl.isSL && !input) TfAsister::setColor(*piece->tf(), m_longTermWordColour);
        piece->setPosition(x, y);
        x += piece->bg()->width();
        // The piece is placed first and moved if its right edge passes LINE_WIDTH. Standing at 600
        // with a width of 50 it ends at 650, over 622, so it goes to the start of the next line
        // and x becomes 48.
        if (x > LINE_WIDTH) {
            y += piece->height() + 4;
            piece->setPosition(0, y);
            x = piece->bg()->width() - 2;
        }
        afterInput = input;
        m_pieces.append(piece);
        m_container->addChild(piece);
    }
    if (m_inputs.isEmpty()) return;
    // Without grey hints only the first box gets a hint, and only if its answer is longer than one
    // character.
    if (greyHints) {
        for (const auto& box : std::as_const(m_inputs)) box->showHint(true);
    } else if (m_inputs.first()->answer().size() > 1) {
        m_inputs.first()->showHint(false);
    }
}

// Null when all boxes are full and also when the sentence has none, so callers must allow for
// both.
std::shared_ptr<Blank> SentenceWriteBlankModule::firstNotFull() const {
    for (const auto& box : m_inputs)
        if (!box->isFull()) return box;
    return nullptr;
}

// Passing null takes the cursor off every box.
void SentenceWriteBlankModule::putCursor(const std::shared_ptr<Blank>& blank) {
    for (const auto& box : std::as_const(m_inputs))
        if (box != blank) box->hideCursor();
    m_cursor = blank;
    if (blank) blank->showCursor();
}

void SentenceWriteBlankModule::initKeyOpen() { putCursor(firstNotFull()); }

void SentenceWriteBlankModule::setAlphabet(const QString& letter) {
    const auto box = firstNotFull();
    // With no box left to fill, the letter is dropped.
    if (!box) return;
    box->appendText(letter);
    // The cursor stands where the next letter goes.
    putCursor(box->isFull() ? (firstNotFull() ? firstNotFull() : box) : box);
}

// Takes the last character of the last box that has text, so deleting runs back across the boxes:
// with "my" in the first and nothing in the second, the "y" goes. With nothing typed, the cursor
// stays as it is.
void SentenceWriteBlankModule::setDelete() {
    for (qsizetype i = m_inputs.size() - 1; i >= 0; --i) {
        const auto& box = m_inputs[i];
        const QString text = box->tf()->text();
        if (text.isEmpty()) continue;
        box->tf()->setText(text.left(text.size() - 1));
        // The next letter goes to the first box that is not full, so the cursor shows there.
        putCursor(firstNotFull());
        return;
    }
}

QString SentenceWriteBlankModule::getUserInput(const QString& separator) const {
    QStringList typed;
    for (const auto& box : m_inputs) typed << box->tf()->text();
    return typed.join(separator);
}

// Boxes and words are paired by position: the second box is compared with the second word. A box
// beyond the last word is compared with an empty string.
void SentenceWriteBlankModule::setCompareAnswer(const QString& answer) {
    const QStringList words = answer.split(QLatin1Char(' '));
    for (qsizetype k = 0; k < m_inputs.size(); ++k) {
        const auto& box = m_inputs[k];
        box->compareAnswer(box->tf()->text(), k < words.size() ? words[k] : QString());
    }
    for (const auto& box : std::as_const(m_inputs)) box->hideCursor();
    m_cursor.reset();
}

// m_container stays a child and m_source is kept, so makeBlankSpell() can build the row again
// afterwards.
void SentenceWriteBlankModule::dispose() {
    for (const auto& piece : std::as_const(m_pieces)) piece->dispose();
    m_pieces.clear();
    m_inputs.clear();
    m_cursor.reset();
    m_container->removeChildren();
}

} // namespace zel
