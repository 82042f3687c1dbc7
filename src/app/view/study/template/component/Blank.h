#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

#include <QString>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

// One blank of the writing exercises: a box standing for one letter or one word of an answer. It
// shows what was typed or placed in it, a blinking cursor after its text, a hint (the answer's
// first letter blinking, or the whole answer in grey under the typing), and colours its letters
// against the answer. The module that owns a row of blanks decides where each letter goes, where
// the cursor stands and when the answer is judged; a blank has no input logic of its own.
//
// Its capacity is tf's maxChars (the answer's length): an owner compares tf's length with it.
class Blank : public SymbolView {
public:
    static constexpr int BLINK_MS = 500;
    static constexpr quint32 FIRST_HINT_COLOUR = 0x333333;
    static constexpr quint32 WHOLE_HINT_COLOUR = 0x999999;
    static constexpr double CURSOR_GAP = 6;

    Blank();
    ~Blank() override;

    const QString& answer() const { return m_answer; }
    bool isShow() const { return m_isShow; }
    bool isPass = false;         // an owner's mark for blanks that input skips
    bool isSentenceInput = false; // set before setDataWord: the text is centred in its box

    // The answer only; box, field and capacity stay as drawn.
    void setSpell(const QString& letter);
    // A letter box of the drawn size for `letter`.
    void setDataSpell(const QString& letter, bool keepText = false, bool hideBox = false);
    // Size and spacing of the text set afterwards, and the four margins of setDataWord.
    void setting(int size, double letterSpacing = 0, int textWidthMargin = 0, int boxWidthMargin = 0,
                 int textHeightMargin = 0, int boxHeightMargin = 0);
    // A box sized to `word` (brackets dropped); empty unless `keepText`.
    void setDataWord(const QString& word, bool keepText = false, bool hideBox = false);
    void setColor(quint32 colour);
    void show(const QString& text);
    void show();
    QString hide();
    void hideBg();
    // Appends typed text; ends a blinking first-letter hint.
    void appendText(const QString& text);
    // Colours the typed letters against the answer, place by place.
    void checkCorrect();
    void showFirstSpell();
    void showHint(bool wholeAnswer = false);
    // Final marking of a sentence blank: the expected text, coloured where `typed` differed.
    void compareAnswer(const QString& typed, const QString& expected);
    void showCursor(bool unused = false);
    void hideCursor();
    bool isFull() const;
    bool isBlinking() const { return m_blink; }
    void dispose() override;

    const std::shared_ptr<rt::TextField>& tf() const { return m_tf; }
    const std::shared_ptr<rt::MovieClip>& bg() const { return m_bg; }
    const std::shared_ptr<rt::MovieClip>& cursorMc() const { return m_cursorMc; }
    const std::shared_ptr<rt::TextField>& hintTf() const { return m_hintTf; }

private:
    void onBlink();
    void stopBlink();

    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::MovieClip> m_cursorMc;
    std::shared_ptr<rt::TextField> m_hintTf;
    QString m_answer;
    bool m_isShow = false;
    int m_textWidthMargin = 5;
    int m_boxWidthMargin = 0;
    int m_textHeightMargin = 5;
    int m_boxHeightMargin = 4;
    bool m_blink = false;
    rt::TimerHandle m_blinkTimer;
};

} // namespace zel
