#pragma once

#include "runtime/display/Sprite.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <memory>

namespace zel {

class Blank;

// How a form draws the spelling: a letter blank's frame width and the gap after it, the size of a
// word blank's text, and how far left of the centre line letter rows stand.
struct PreviewModuleLayout {
    double frameWidth;
    double gap;
    int wordSize;
    double letterShift;
};

// The spelling module of the preview and review-write exercises: the blanks of an English word or
// phrase (one per letter, or one per word when it holds a space or a hyphen), cut into rows,
// centred and shrunk to the card's width, taking typed letters one by one.
//
// Letters flow from one blank into the next: a full blank takes no more, so the answer is judged
// on the joined text only. The cursor always stands on the first blank that is not full.
class PreviewModule : public rt::Sprite {
public:
    static constexpr double ROW_GAP = 92;
    static constexpr double MAX_WIDTH = 602;
    static constexpr int LINE_LENGTH = 15;
    static constexpr double FIT_STEP = 0.01;

    static const PreviewModuleLayout& phoneLayout();
    static const PreviewModuleLayout& desktopLayout();

    explicit PreviewModule(const PreviewModuleLayout& layout = phoneLayout());
    ~PreviewModule() override;

    void setData(const QString& answer);
    void makeBlankSpell();
    void showFirstSpell();
    bool isInputMode() const { return m_isInputMode; }
    // Once only: in letter mode the letter blanks merge into one blank sized to the whole word.
    void makeInputMode();
    // Empties the first blank, puts the cursor on the first blank that is not full and returns its
    // top-left corner in the coordinates of this module's parent; (0, 0) without blanks.
    QPointF initKeyOpen();
    void setAlphabet(const QString& character);
    void setDelete();
    QString getUserInput(const QString& separator = {}) const;
    void reset(bool wholeAnswerHint = false);
    void dispose();

    const QString& answer() const { return m_answer; }
    bool isWordMode() const { return m_wordMode; }
    double rebuildScale() const { return m_rebuildScale; }
    const QList<std::shared_ptr<Blank>>& blanks() const { return m_blanks; }
    const std::shared_ptr<rt::Sprite>& panel() const { return m_panel; }
    // The blank the cursor stands on (null when none).
    std::shared_ptr<Blank> cursorBlank() const;

private:
    void buildRows();
    void disposeBlanks();
    void centre(rt::Sprite& row, bool letterRow) const;
    void putCursor(const std::shared_ptr<Blank>& blank);
    void putCursorOnFirstNotFull();
    std::shared_ptr<Blank> firstNotFull() const;

    const PreviewModuleLayout& m_layout;
    QString m_answer;
    bool m_wordMode = false;
    double m_rebuildScale = 1;
    bool m_isInputMode = false;
    QList<std::shared_ptr<Blank>> m_blanks;
    QList<std::shared_ptr<rt::Sprite>> m_rows;
    std::shared_ptr<rt::Sprite> m_panel;
};

} // namespace zel
