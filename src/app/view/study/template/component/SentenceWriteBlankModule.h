#pragma once

#include "runtime/display/Sprite.h"

#include <QList>
#include <QString>
#include <memory>

namespace zel {

class Blank;

// How a form sizes the sentence's pieces: the text size and letter spacing, the margins around a
// piece's text (the height margin apart for input boxes and for the words between them).
struct SentenceWriteBlankLayout {
    int textSize;
    double letterSpacing;
    int textWidthMargin;
    int boxWidthMargin;
    int inputTextHeightMargin;
    int wordTextHeightMargin;
    int boxHeightMargin;
};

// The sentence of the sentence-write exercise laid out as a row of word pieces and input boxes, one
// box for every word inside parentheses, and the letters typed into them. It knows the layout and
// the typing; the template judges the answer.
class SentenceWriteBlankModule : public rt::Sprite {
public:
    static constexpr double LINE_WIDTH = 622;
    static constexpr quint32 TYPED_COLOUR = 0x362F2D;

    static const SentenceWriteBlankLayout& phoneLayout();
    static const SentenceWriteBlankLayout& desktopLayout();

    explicit SentenceWriteBlankModule(const SentenceWriteBlankLayout& layout = phoneLayout());
    ~SentenceWriteBlankModule() override;

    void setData(const QString& exampleBlankFill);
    // The colour of the words that are not typed in long-term study (white on the phone's dark card).
    void setLongTermWordColour(quint32 colour) { m_longTermWordColour = colour; }
    // Builds the row; with grey hints every box shows its whole word in grey under the typing.
    void makeBlankSpell(bool greyHints = false);
    // The cursor on the first box that is not full.
    void initKeyOpen();
    void setAlphabet(const QString& letter);
    void setDelete();
    // The boxes' texts in sentence order, joined by `separator`.
    QString getUserInput(const QString& separator = {}) const;
    // Every box shows its word of `answer` with the letters typed wrong in red; no cursor stays.
    void setCompareAnswer(const QString& answer);
    void dispose();

    bool hasInput() const { return !m_inputs.isEmpty(); }
    const QList<std::shared_ptr<Blank>>& inputs() const { return m_inputs; }
    const QList<std::shared_ptr<Blank>>& pieces() const { return m_pieces; }
    // The box showing the cursor, or null.
    std::shared_ptr<Blank> cursorBlank() const { return m_cursor; }

    // The sentence's tokens as the layout takes them: "-" stands apart, a mark after a closing
    // parenthesis is a token of its own.
    static QStringList tokens(const QString& source);

private:
    void setUp(Blank& piece, bool input) const;
    void putCursor(const std::shared_ptr<Blank>& blank);
    std::shared_ptr<Blank> firstNotFull() const;

    const SentenceWriteBlankLayout& m_layout;
    QString m_source;
    bool m_greyHints = false;
    quint32 m_longTermWordColour = 0xFFFFFF;
    QList<std::shared_ptr<Blank>> m_pieces;
    QList<std::shared_ptr<Blank>> m_inputs;
    std::shared_ptr<Blank> m_cursor;
    std::shared_ptr<rt::Sprite> m_container;
};

} // namespace zel
