#pragma once

#include "app/view/study/CardComponent.h"
#include "app/view/study/template/component/ScramblePiece.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

class BlankModule;
class KeyPanel;
struct BlankModuleLayout;

// Where a form of the letter scramble draws: the meaning's sizes (the first from two lines on, each
// next while it takes more than two) and the line it is centred on, the answer fields' column, the
// bank's first place, gap and right limit, the scale of its pieces and how its letter row draws.
struct ScrambleLayout {
    QList<int> meaningSizes;
    double meaningCentreY;
    double fieldX;
    double fieldWidth;
    QPointF bankOrigin;
    double bankGap;
    double bankRight;
    double pieceScale;
    // The whole exercise shrinks, when needed, until the bank ends above the Enter button.
    bool keepAboveEnter;
    // The computer's keyboard presses the pieces (through a key panel without keys).
    bool hardwareKeys;
    const BlankModuleLayout& blanks;
};

// The letter scramble: the card's Korean meaning, a row of blanks for its English answer, and a
// bank of letter pieces holding the answer's characters in ascending character order, then the
// delete piece. A letter piece puts its character into the next free blank (coloured at once), the
// delete piece takes the last one back, and Enter checks the spelling. One try: a miss shows the
// answer with its wrong places marked, plays the word and reports the card wrong.
//
// Hyphens and commas of the answer stand in the row from the start and have no piece, so the bank
// holds exactly the letters the placing limit counts.
class Scramble : public CardComponent {
public:
    static constexpr double BANK_BELOW_ROW = 60;
    static constexpr double ABOVE_ENTER = 12;
    static constexpr double SMALLEST_FIT = 0.5;
    static constexpr quint32 WRONG_COLOUR = 0xEF5350;
    static const ScrambleLayout& phoneLayout();
    static const ScrambleLayout& desktopLayout();

    Scramble();

    bool init() override;
    void checkAnswer() override;
    void pressEtc(int keyCode) override;
    void dispose() override;

    // The bank, in the order the pieces were made (the delete piece last).
    const QList<ScramblePiecePtr>& pieces() const { return m_pieces; }
    std::shared_ptr<BlankModule> blankModule() const { return m_blankModule; }
    std::shared_ptr<rt::Sprite> panel() const { return m_panel; }
    int maxLength() const { return m_maxLength; }
    // The form's layout (the phone's until init picks it).
    const ScrambleLayout& layout() const { return *m_layout; }
    const QList<uint>& placed() const { return m_idxArr; }

protected:
    void showAnswer() override;

private:
    void layoutMeaning();
    void makePieces();
    void placePieces(double scale);
    double bankBottom() const;
    void shrinkAboveEnter();
    void eventClickPiece(rt::Event& e);
    void clickPiece(ScramblePiece& piece);
    void risenChar(const QString& text);
    void clearPieces();
    // The desktop form's hardware keys: a letter presses its piece, delete the delete piece, the
    // confirm key checks once.
    void makeKeyPanel();
    void removeKeyPanel();
    void onKeyLetter();
    void onKeyDelete();
    void onKeyConfirm();

    const ScrambleLayout* m_layout = &phoneLayout();
    std::shared_ptr<rt::TextField> m_korTf;
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_dictionTf;
    std::shared_ptr<BlankModule> m_blankModule;
    std::shared_ptr<rt::Sprite> m_panel;
    QList<ScramblePiecePtr> m_pieces;
    QStringList m_answerChars;
    QList<uint> m_idxArr;
    QString m_localAnswer;
    QString m_userAnswer;
    int m_maxLength = 0;
    std::shared_ptr<KeyPanel> m_keyboard;
};

} // namespace zel
