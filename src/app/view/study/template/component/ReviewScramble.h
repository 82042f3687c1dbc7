#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"
#include "runtime/display/TextField.h"

#include <QList>
#include <QString>
#include <memory>

namespace zel {

class BlankModule;
class KeyPanel;
class ScramblePiece;
struct BlankModuleLayout;

// Where a form of the practice draws: its symbol, the column of the bank and of the answer shown,
// the bank's right limit, gap and piece scale, whether the computer's keyboard presses the pieces,
// and how its letter row draws.
struct ReviewScrambleLayout {
    QString symbol;
    double firstX;
    double lineEnd;
    double pieceGap;
    double pieceScale;
    double answerX;
    bool hardwareKeys;
    const BlankModuleLayout& blanks;
};

// A letter-scramble practice laid over the review card: the meaning, a row of blanks for the word
// and a bank of letter pieces with a delete piece. As soon as every place is filled it checks the
// spelling by itself, sounds right or wrong, shows the answer marked and starts over 3000 ms later
// with a fresh bank, until its close button. Practice only: it reports nothing and writes nothing.
// On the desktop the computer's keyboard presses the pieces (a key panel without keys, one a turn).
class ReviewScramble : public SymbolView {
public:
    static constexpr int NEW_TURN_MS = 3000;
    static const ReviewScrambleLayout& phoneLayout();
    static const ReviewScrambleLayout& desktopLayout();

    explicit ReviewScramble(const ReviewScrambleLayout& layout = phoneLayout());

    void init();
    void dispose() override;

    std::shared_ptr<BlankModule> blankModule() const { return m_blankModule; }
    const QList<std::shared_ptr<ScramblePiece>>& pieces() const { return m_pieces; }
    bool isShowingAnswer() const { return m_timeOut.isActive(); }
    std::shared_ptr<KeyPanel> keyPanel() const { return m_keyboard; }

private:
    void turn();
    void makePieces();
    void clickPiece(ScramblePiece& piece);
    void risenChar(const QString& text);
    void clearPieces();
    void check();
    void onClose();
    void makeKeyPanel();
    void removeKeyPanel();
    void onKeyLetter();
    void onKeyDelete();

    const ReviewScrambleLayout& m_layout;

    std::shared_ptr<rt::TextField> m_korTf, m_engTf, m_dictionTf;
    std::shared_ptr<rt::Sprite> m_closeBtn;
    std::shared_ptr<BlankModule> m_blankModule;
    std::shared_ptr<rt::Sprite> m_panel;
    QList<std::shared_ptr<ScramblePiece>> m_pieces;
    QStringList m_answerChars;
    QList<uint> m_idxArr;
    QString m_localAnswer;
    QString m_userAnswer;
    int m_maxLength = 0;
    rt::TimerHandle m_timeOut;
    std::shared_ptr<KeyPanel> m_keyboard;
};

} // namespace zel
