/*
 * Runs an endless spelling exercise on the current card until it is closed. Each turn() builds a
 * fresh answer row and a bank of letter pieces; clickPiece() moves letters into the row, and
 * check() marks the result once enough are picked, then starts a timer for the next turn. m_idxArr
 * holds the numbers of the pieces in use, and its size decides when the row is full. Where the
 * form takes hardware keys, they press the same pieces, so both inputs follow one path.
 */
#include "app/view/study/template/component/ReviewScramble.h"

#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/study/template/component/BlankModule.h"
#include "app/view/study/template/component/ScrambleBankKeys.h"
#include "app/view/study/template/component/ScrambleDeletePiece.h"
#include "app/view/study/template/component/ScrambleKeyPiece.h"
#include "app/view/study/template/component/ScramblePiece.h"
#include "app/view/study/template/component/TemplateText.h"
#include "korvane7/data/RandomArrayMaker.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/edu/Alphabet.h"
#include "korvane7/edu/Answer.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/system/Random.h"
#include "runtime/display/MouseEvent.h"

#include <algorithm>

namespace zel {

namespace {
using korvane7::StringTool;
using korvane7::TextSuit;
using T = TemplateText;
} // namespace

const ReviewScrambleLayout& ReviewScramble::phoneLayout() {
    static const ReviewScrambleLayout phone{QStringLiteral("ReviewScramble"), 65, 700, 16, 1, 65, false,
                                            BlankModule::phoneLayout()};
    return phone;
}

const ReviewScrambleLayout& ReviewScramble::desktopLayout() {
    // The bank in the letter scramble's column on the desktop card face, so that it stays on it.
    static const ReviewScrambleLayout desktop{QStringLiteral("ReviewScrambleDesktop"), 340, 830, 16, 0.72, 320, true,
                                              BlankModule::desktopLayout()};
    return desktop;
}

// Only finds the parts; the close button and the first turn wait for init().
ReviewScramble::ReviewScramble(const ReviewScrambleLayout& layout) : SymbolView(layout.symbol), m_layout(layout) {
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    m_closeBtn = part<rt::Sprite>(QStringLiteral("closeBtn"));
}

// To be called once, since it adds the click listener and starts the first turn.
void ReviewScramble::init() {
    m_closeBtn->setButtonMode(true);
    m_closeBtn->addEventListener(rt::MouseEvent::CLICK, this, &ReviewScramble::onClose);
    turn();
}

void ReviewScramble::turn() {
    const WordCardPtr card = ZelCtrl::gi().cardData;
    // Without a card the view stays as it is, and no further turn is scheduled.
    if (!card || isDisposed()) return;
    m_engTf->setVisible(false);
    m_dictionTf->setVisible(false);
    removeKeyPanel();
    m_korTf->setText(TextSuit::getTextArrayJoinEnter(card->kor, int(ZelValues::KOR_COMMON)));
    T::fitHeight(*m_korTf, 10);

    // The previous turn's row stays hidden; a new one is built.
    if (m_blankModule) m_blankModule->setVisible(false);
    m_blankModule = std::make_shared<BlankModule>(m_layout.blanks);
    m_blankModule->setName(QStringLiteral("blankModule"));
    m_blankModule->setData(card->eng);
    // The prompt's height is fitted first because the row hangs from its bottom, and the bank in
    // turn from the row's.
    m_blankModule->setY(T::bottom(*m_korTf) + 30);
    addChild(m_blankModule);

    m_localAnswer = card->eng;
    clearPieces();
    if (m_panel) removeChild(m_panel);
    m_panel = std::make_shared<rt::Sprite>();
    m_panel->setName(QStringLiteral("panel"));
    addChild(m_panel);
    m_idxArr.clear();

    QStringList chars;
    for (const QChar ch : m_localAnswer) chars << QString(ch);
    chars = korvane7::RandomArrayMaker::getArray(chars);
    // Descending order, because makePieces() walks the list from its end: "apple" is kept as p, p,
    // l, e, a and laid out as a, e, l, p, p.
    std::sort(chars.begin(), chars.end(), [](const QString& a, const QString& b) { return a > b; });
    m_answerChars = chars;
    makePieces();
    // The number of picks that completes a turn: 5 for "apple". Extra letters in the bank do not
    // change it.
    m_maxLength = int(StringTool::getOnlySpelling(m_localAnswer).size());
    if (m_layout.hardwareKeys) makeKeyPanel();
}

void ReviewScramble::makeKeyPanel() {
    m_keyboard = std::make_shared<KeyPanel>(false, true);
    m_keyboard->setName(QStringLiteral("keyPanel"));
    m_keyboard->addEventListener(KeyPanel::GET_ALPHABET, this, &ReviewScramble::onKeyLetter);
    m_keyboard->addEventListener(KeyPanel::GET_DELTE, this, &ReviewScramble::onKeyDelete);
    addChild(m_keyboard);
}

// Both turn() and dispose() call this, so a missing panel is fine. The listeners go before the
// panel is disposed.
void ReviewScramble::removeKeyPanel() {
    if (!m_keyboard) return;
    m_keyboard->removeEventListener(KeyPanel::GET_ALPHABET, this, &ReviewScramble::onKeyLetter);
    m_keyboard->removeEventListener(KeyPanel::GET_DELTE, this, &ReviewScramble::onKeyDelete);
    m_keyboard->dispose();
    m_keyboard.reset();
}

void ReviewScramble::onKeyLetter() {
    if (!m_keyboard || isDisposed()) return;
    // A typed letter is looked up among the bank's pieces and pressed there, so it uses up a piece
    // just as a click does.
    ScrambleBankKeys::press(ScrambleBankKeys::letterPiece(m_pieces, m_keyboard->key()));
}

void ReviewScramble::onKeyDelete() {
    if (isDisposed()) return;
    ScrambleBankKeys::press(ScrambleBankKeys::deletePiece(m_pieces));
}

void ReviewScramble::makePieces() {
    QStringList list = m_answerChars;
    if (ZelCtrl::gi().studyType != ZelCtrl::STUDY_TYPE_DEFAULT) {
        // Other study types mix in extra letters. Sorting without regard to case and then
        // reversing keeps the backward walk below in alphabetical order: "cat" with b and x is
        // laid out as a, b, c, t, x.
        list << korvane7::Alphabet::getRandomAtoZ(m_answerChars) << korvane7::Alphabet::getRandomAtoZ(m_answerChars);
        std::sort(list.begin(), list.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        std::reverse(list.begin(), list.end());
    }
    const double firstY = T::bottom(*m_blankModule) + 20;
    double x = m_layout.firstX;
    double y = firstY;
    uint n = 0;
    const auto place = [&](const std::shared_ptr<ScramblePiece>& piece) {
        // The scale is set before the width is read, so the step to the next piece fits the drawn
        // size.
        piece->setScale(m_layout.pieceScale);
        piece->setPosition(x, y);
        m_panel->addChild(piece);
        m_pieces.append(piece);
        // The listener holds a plain pointer: a shared one stored inside the piece's own listener
        // would keep the piece alive for good.
        piece->addEventListener(ScramblePiece::SEND_UP, [this, raw = piece.get()](rt::Event&) { clickPiece(*raw); }, this);
        x += piece->width() + m_layout.pieceGap;
        // The test looks at where the next piece would start, so a piece may reach past lineEnd.
        // With firstX 65, lineEnd 700, gap 16 and pieces 100 wide, the sixth starts at 645 and
        // still fits the row; the next start, 761, wraps.
        if (x > m_layout.lineEnd) {
            x = m_layout.firstX;
            y += piece->height() + m_layout.pieceGap;
        }
    };
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        // Spaces get no piece and use up no number, so the numbers in m_idxArr run without gaps
        // and name one piece each.
        if (list[i] == QLatin1String(" ")) continue;
        auto piece = std::make_shared<ScrambleKeyPiece>();
        piece->setName(QStringLiteral("piece") + QString::number(n));
        piece->setKeyData(list[i], n++);
        place(piece);
    }
    auto deletePiece = std::make_shared<ScrambleDeletePiece>();
    deletePiece->setName(QStringLiteral("deletePiece"));
    place(deletePiece);
}

void ReviewScramble::clickPiece(ScramblePiece& piece) {
    // While the marked answer is on screen the timer is active, and presses are ignored until the
    // next turn.
    if (isDisposed() || m_timeOut.isActive()) return;
    SoundEffect::play(korvane7::Random::next() > 0.5 ? SoundEffect::BUBBLE_POP : SoundEffect::BUBBLE_POP2, 0, 0.5);
    if (piece.type() == ScramblePiece::SCRAMBLE_TYPE_DELETE) {
        // The letter taken out of the row tells which piece must come back up.
        risenChar(m_blankModule->deleteEndString());
        return;
    }
    if (m_idxArr.size() >= m_maxLength) {
        // The row is full, so the piece is put back up and not recorded.
        piece.on();
        return;
    }
    m_idxArr.append(piece.idx());
    piece.off();
    m_blankModule->addString(piece.character());
    // The last pick starts the check by itself; there is no confirm step.
    if (m_idxArr.size() >= m_maxLength) check();
}

// Finds the piece by its letter, not by the pick order, since equal letters are interchangeable.
// If both p pieces of "apple" are down, the one placed later rises, whichever was picked last.
// Removing its number keeps the count of picks in step with the row.
void ReviewScramble::risenChar(const QString& text) {
    const QString spelling = StringTool::getOnlySpelling(text);
    for (qsizetype i = m_pieces.size() - 1; i >= 0; --i) {
        const auto& piece = m_pieces[i];
        if (piece->type() != ScramblePiece::SCRAMBLE_TYPE_KEY || piece->isOn()) continue;
        if (StringTool::getOnlySpelling(piece->character()) != spelling) continue;
        piece->on();
        m_idxArr.removeOne(piece->idx());
        return;
    }
}

void ReviewScramble::check() {
    m_userAnswer = m_blankModule->getUserInput();
    const bool right = StringTool::getOnlySpelling(m_localAnswer) == StringTool::getOnlySpelling(m_userAnswer);
    SoundEffect::play(right ? SoundEffect::CORRECT_ANSWER : SoundEffect::WRONG_ANSWER);
    // The answer, marked; the row and the bank make way for it.
    m_blankModule->setVisible(false);
    m_panel->setVisible(false);
    // The height is fitted to the correct answer with its line breaks; the user's text replaces it
    // below, keeping that height, and is then marked against the answer.
    m_engTf->setText(TextSuit::getTextArrayJoinEnter(m_localAnswer, int(ZelValues::ENG_COMMON)));
    T::fitHeight(*m_engTf, 10);
    m_engTf->setPosition(m_layout.answerX, T::bottom(*m_korTf) + 12);
    m_engTf->setText(korvane7::Answer::insertNonTypingChar(m_localAnswer, m_userAnswer));
    korvane7::Answer::showCheckAnswer(*m_engTf, m_localAnswer);
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    m_dictionTf->setText(TextSuit::getTextArrayJoinEnter(card ? card->diction : QString(), int(ZelValues::ENG_COMMON)));
    T::fitHeight(*m_dictionTf, 10);
    // Placed after the answer field is fitted and moved, because it hangs from that field's
    // bottom.
    m_dictionTf->setPosition(m_layout.answerX, T::bottom(*m_engTf) - 10);
    m_engTf->setVisible(true);
    m_dictionTf->setVisible(true);
    // A right and a wrong answer both lead to a new turn with the card that is current by then.
    m_timeOut = rt::TimerHandle::timeout(NEW_TURN_MS, [this] { turn(); }, this);
}

void ReviewScramble::clearPieces() {
    for (qsizetype i = m_pieces.size() - 1; i >= 0; --i) m_pieces[i]->dispose();
    m_pieces.clear();
}

void ReviewScramble::onClose() { dispose(); }

void ReviewScramble::dispose() {
    if (isDisposed()) return;
    // The timer is let go first, so that no new turn is waiting while the parts are taken down.
    m_timeOut.reset();
    removeKeyPanel();
    m_closeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ReviewScramble::onClose);
    if (m_blankModule) m_blankModule->dispose();
    m_blankModule.reset();
    clearPieces();
    SymbolView::dispose();
}

} // namespace zel
