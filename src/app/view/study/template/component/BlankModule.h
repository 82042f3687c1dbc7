#pragma once

#include "runtime/display/Sprite.h"

#include <QList>
#include <QString>
#include <memory>

namespace zel {

class Blank;

// How a form draws the letter row: a letter box's frame width and the gap after it, and how far
// left of the stage's centre line the rows stand.
struct BlankModuleLayout {
    double frameWidth;
    double gap;
    double rowShift;
};

// The row of blanks the letter-scramble exercises spell into: one Blank per character of the
// answer, in lines of at most 15 characters, centred on the stage and shrunk once to fit the card.
// Spaces, hyphens and commas are pass entries: input never goes into them, and reading the row back
// gives their own character. The row decides where a placed character goes, colours it against its
// blank at once, takes the last one back and reads back what has been spelled.
class BlankModule : public rt::Sprite {
public:
    static constexpr uint OPTION_ONLY_BLANK = 0;
    static constexpr double ROW_STEP = 92;
    static constexpr double SPACE_STEP = 20;
    static constexpr double PHONE_FRAME_WIDTH = 60;

    static const BlankModuleLayout& phoneLayout();
    static const BlankModuleLayout& desktopLayout();

    explicit BlankModule(const BlankModuleLayout& layout = phoneLayout());

    // Builds the rows for `text` and fits them to the card's text width.
    void setData(const QString& text, uint option = OPTION_ONLY_BLANK);
    // Puts `c` into the first free blank, coloured against that blank's character; nothing when
    // every blank is full.
    void addString(const QString& c);
    // Empties the last filled blank and returns what it held ("" when nothing was placed).
    QString deleteEndString();
    // What the row spells: pass entries give their own character, other blanks what they show.
    QString getUserInput() const;
    void dispose();

    // The blanks in reading order, pass entries included.
    const QList<std::shared_ptr<Blank>>& bundle() const { return m_bundle; }
    const QList<std::shared_ptr<rt::Sprite>>& rows() const { return m_rows; }
    double keepScale() const { return m_keepScale; }
    bool isSizeDown() const { return m_isSizeDown; }
    bool isBornAgain() const { return m_isBornAgain; }
    // Blanks that take input, and those of them still empty.
    int inputBlanks() const;
    int freeBlanks() const;

private:
    void makeRow(const QString& line);
    void fit();
    void clearRows();
    void newPanel();

    const BlankModuleLayout& m_layout;
    // The letter box is drawn to the phone's step; a form with another step scales it to its own.
    double m_artScale = 1;
    double m_keepScale = 1;
    double m_posY = 0;
    QString m_keepText;
    uint m_keepOption = OPTION_ONLY_BLANK;
    bool m_isSizeDown = false;
    bool m_isBornAgain = false;
    std::shared_ptr<rt::Sprite> m_blankPanel;
    QList<std::shared_ptr<Blank>> m_bundle;
    QList<std::shared_ptr<rt::Sprite>> m_rows;
};

} // namespace zel
