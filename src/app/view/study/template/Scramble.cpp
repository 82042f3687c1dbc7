/*
 * Runs one spelling exercise for the current card, from building the screen to judging the answer.
 * init lays it out from top to bottom, each part placed from the one above: meaning, row of
 * blanks, bank of pieces. Presses on pieces arrive in clickPiece, which fills or empties blanks,
 * while m_idxArr holds the ids of the pieces in use, the same ones that are switched off.
 * checkAnswer reads the row once, and showAnswer then replaces row and bank with the marked answer
 * and the card's diction text.
 */
#include "app/view/study/template/Scramble.h"

#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/study/template/component/BlankModule.h"
#include "app/view/study/template/component/ScrambleBankKeys.h"
#include "app/view/study/template/component/ScrambleDeletePiece.h"
#include "app/view/study/template/component/ScrambleKeyPiece.h"
#include "app/view/study/template/component/TemplateText.h"
#include "korvane7/data/RandomArrayMaker.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/edu/Alphabet.h"
#include "korvane7/edu/Answer.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/system/Random.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

namespace {
using korvane7::StringTool;

// Characters of the answer that get no piece: they stand in the row from the start.
bool hasNoPiece(QChar c) { return c == QLatin1Char('-') || c == QLatin1Char(','); }
} // namespace

// Built once and kept until the program ends, so m_layout can point at it. The meaning is centred
// on 183 + 205.5 = 388.5.
const ScrambleLayout& Scramble::phoneLayout() {
    static const ScrambleLayout phone{{50, 45, 40, 35}, 183 + 411.0 / 2, 65, 620, {65, 715}, 16, 700, 1, false, false,
                                        BlankModule::phoneLayout()};
    return phone;
}

const ScrambleLayout& Scramble::desktopLayout() {
    // The fields centred on the desktop card face; the pieces drawn to the desktop's letter step.
    static const ScrambleLayout desktop{{30, 26, 22, 20}, 291, 300, 655, {340, 531}, 10, 830, 0.72, true, true,
                                          BlankModule::desktopLayout()};
    return desktop;
}

Scramble::Scramble() {
    const QString symbol = QStringLiteral("Scramble");
    buildSymbol(symbol);
    setName(symbol);
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    for (const auto& field : {m_korTf, m_engTf, m_dictionTf}) field->setMouseEnabled(false);
}

bool Scramble::init() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    const WordCardPtr card = ctrl.cardData;
    // Refused before anything is built: no card, or an answer with nothing left to spell.
    if (!card || StringTool::getOnlySpelling(card->eng).isEmpty()) return false;
    m_layout = isMobile ? &phoneLayout() : &desktopLayout();
    for (const auto& field : {m_korTf, m_engTf, m_dictionTf}) {
        field->setX(m_layout->fieldX);
        field->setWidth(m_layout->fieldWidth);
    }
    m_userAnswer.clear();
    // The forget button belongs to default study and to cards that are not pinned.
    if (ctrl.studyType == ZelCtrl::STUDY_TYPE_DEFAULT && !card->isPin()) makeForgetBtn();
    // Made before the pieces, because shrinkAboveEnter measures against this button.
    makeEnterBtn();

    m_engTf->setVisible(false);
    m_dictionTf->setVisible(false);
    m_korTf->setText(korvane7::TextSuit::getTextArrayJoinEnter(card->kor, int(ZelValues::KOR_COMMON)));
    layoutMeaning();

    m_blankModule = std::make_shared<BlankModule>(m_layout->blanks);
    m_blankModule->setName(QStringLiteral("blankModule"));
    m_blankModule->setData(card->eng);
    addChild(m_blankModule);
    // Needs the meaning's final position and height, so layoutMeaning has to run first.
    m_blankModule->setY(m_korTf->y() + m_korTf->height() + 35);

    m_localAnswer = card->eng;
    m_panel = std::make_shared<rt::Sprite>();
    m_panel->setName(QStringLiteral("bank"));
    addChild(m_panel);
    m_idxArr.clear();

    QStringList chars;
    for (const QChar c : std::as_const(m_localAnswer))
        if (!hasNoPiece(c)) chars << QString(c);
    m_answerChars = korvane7::RandomArrayMaker::getArray(chars);
    // Descending, because makePieces walks the list from its end: "cab" is stored as c, b, a and
    // dealt as a, b, c. Capitals are dealt before small letters, as their codes are lower.
    std::stable_sort(m_answerChars.begin(), m_answerChars.end(),
                     [](const QString& a, const QString& b) { return a > b; });
    makePieces();
    // The most letter pieces that may be placed; clickPiece holds to it even when the bank has
    // decoys to spare.
    m_maxLength = int(StringTool::getOnlySpelling(m_localAnswer).size());
    if (m_layout->hardwareKeys) makeKeyPanel();
    stand();
    return true;
}

void Scramble::layoutMeaning() {
    rt::TextField& tf = *m_korTf;
    TemplateText::stepDownSizes(tf, m_layout->meaningSizes, 2);
    // The height follows the chosen font size, and the centring follows the height: text 55 high
    // on the desktop gives a field of 60, so its top is 291 - 30 = 261.
    tf.setHeight(tf.textHeight() + 5);
    tf.setY(m_layout->meaningCentreY - tf.height() / 2);
}

void Scramble::makePieces() {
    QStringList list = m_answerChars;
    if (ZelCtrl::gi().studyType != ZelCtrl::STUDY_TYPE_DEFAULT) {
        // Two decoys outside short-term study (which is the only one that deals this exercise).
        list << korvane7::Alphabet::getRandomAtoZ(m_answerChars) << korvane7::Alphabet::getRandomAtoZ(m_answerChars);
        // With decoys added the list is sorted afresh, ignoring case, then reversed to suit the
        // backward walk below.
        std::stable_sort(list.begin(), list.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        std::reverse(list.begin(), list.end());
    }
    uint n = 0;
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        // Spaces get no piece and use up no number, so the ids run from 0 without gaps.
        if (list[i] == QStringLiteral(" ") || list[i].isEmpty()) continue;
        auto piece = std::make_shared<ScrambleKeyPiece>();
        piece->setName(QStringLiteral("piece") + QString::number(n));
        piece->setKeyData(list[i], n++);
        m_pieces.append(piece);
    }
    auto del = std::make_shared<ScrambleDeletePiece>();
    del->setName(QStringLiteral("deletePiece"));
    m_pieces.append(del);
    for (const auto& piece : std::as_const(m_pieces)) {
        piece->addEventListener(ScramblePiece::SEND_UP, this, &Scramble::eventClickPiece);
        m_panel->addChild(piece);
    }
    // Placed at full size first, so that the shrinking has a real bottom edge to measure.
    placePieces(1);
    if (m_layout->keepAboveEnter) shrinkAboveEnter();
}

// Pieces at the layout's scale times `scale`, line after line; the bank under the row of blanks.
void Scramble::placePieces(double scale) {
    const QPointF origin = m_layout->bankOrigin;
    const double gap = m_layout->bankGap;
    QPointF at = origin;
    for (const auto& piece : std::as_const(m_pieces)) {
        piece->setScale(m_layout->pieceScale * scale);
        piece->setX(at.x());
        piece->setY(at.y());
        at.setX(at.x() + piece->width() + gap);
        // The test is on where the next piece would start, so the last one of a line may end
        // beyond bankRight. On the phone, pieces 80 wide start at 65, 161 and so on to 641; the
        // next start, 737, is over 700, which makes seven a line.
        if (at.x() > m_layout->bankRight) at = QPointF(origin.x(), at.y() + piece->height() + gap);
    }
    const double rowBottom = m_blankModule->y() + m_blankModule->height();
    // The bank moves down only when the row reaches below its first line. With the phone's origin
    // at 715, a row ending at 740 shifts the panel by 740 + 60 - 715 = 85, so the pieces start at
    // 800; a row ending at 700 leaves them at 715.
    m_panel->setY(rowBottom > origin.y() ? rowBottom + BANK_BELOW_ROW - origin.y() : 0);
}

double Scramble::bankBottom() const {
    double bottom = 0;
    // Pieces are placed inside the panel, so its own offset is added to compare with bounds taken
    // in this view.
    for (const auto& piece : m_pieces) bottom = std::max(bottom, m_panel->y() + piece->y() + piece->height());
    return bottom;
}

// An answer of many lines: the row of blanks and the pieces shrink together (the row about its
// centre) until the bank ends above the Enter button.
void Scramble::shrinkAboveEnter() {
    const auto enter = enterBtn();
    if (!enter) return;
    const double limit = enter->getBounds(this).top() - ABOVE_ENTER;
    const double rowX = m_blankModule->x();
    const double rowCentre = m_blankModule->getBounds(this).center().x();
    // Steps of 0.05 from full size down to half, ten at most. The tiny tolerance keeps rounding in
    // the repeated subtraction from losing the last step.
    for (double scale = 1; bankBottom() > limit && scale - 0.05 >= SMALLEST_FIT - 1e-9;) {
        scale -= 0.05;
        m_blankModule->setScaleX(scale);
        m_blankModule->setScaleY(scale);
        // Scaling works from the row's own origin, so x is moved to hold the centre: with x 100
        // and centre 300, scale 0.9 gives 300 - 0.9 * 200 = 120.
        m_blankModule->setX(rowCentre - scale * (rowCentre - rowX));
        // Comes after the row is scaled, since the bank's offset is taken from the row's new
        // height.
        placePieces(scale);
    }
}

void Scramble::eventClickPiece(rt::Event& e) {
    if (isDisposed()) return;
    for (const auto& piece : std::as_const(m_pieces))
        if (piece.get() == e.target()) {
            const ScramblePiecePtr kept = piece; // the press may clear the bank
            clickPiece(*kept);
            return;
        }
}

void Scramble::clickPiece(ScramblePiece& piece) {
    SoundEffect::play(korvane7::Random::next() > 0.5 ? SoundEffect::BUBBLE_POP : SoundEffect::BUBBLE_POP2, 0, 0.5);
    if (piece.type() == ScramblePiece::SCRAMBLE_TYPE_DELETE) {
        // The character taken out of the row decides which piece comes back to the bank.
        risenChar(m_blankModule->deleteEndString());
        return;
    }
    // Two limits apply: the number of pieces placed and the blanks still free.
    if (m_idxArr.size() >= m_maxLength || m_blankModule->freeBlanks() == 0) {
        piece.on(); // the limit: the piece stays available
        return;
    }
    // The id is noted and the piece switched off together; risenChar undoes both together.
    m_idxArr.append(piece.idx());
    piece.off();
    m_blankModule->addString(piece.character());
}

void Scramble::risenChar(const QString& text) {
    const QString spelled = StringTool::getOnlySpelling(text);
    if (spelled.isEmpty()) return;
    // Looks for a used piece by its letter, not by the order of placing. If pieces 3 and 5 are
    // both "o", 5 comes back first even when 3 was placed last, which makes no difference to the
    // spelling.
    for (qsizetype i = m_pieces.size() - 1; i >= 0; --i) {
        ScramblePiece& piece = *m_pieces[i];
        if (piece.type() != ScramblePiece::SCRAMBLE_TYPE_KEY || piece.isOn()) continue;
        if (StringTool::getOnlySpelling(piece.character()) != spelled) continue;
        piece.on();
        m_idxArr.removeOne(piece.idx());
        return;
    }
}

void Scramble::clearPieces() {
    for (qsizetype i = m_pieces.size() - 1; i >= 0; --i) {
        // The listener goes before the piece does. A second call finds an empty list and does
        // nothing.
        m_pieces[i]->removeEventListener(ScramblePiece::SEND_UP, this, &Scramble::eventClickPiece);
        m_pieces[i]->dispose();
    }
    m_pieces.clear();
}

void Scramble::checkAnswer() {
    // Judged once: a repeated call, or one after disposal, ends here.
    if (isDisposed() || isAnswerStarted() || !m_blankModule) return;
    eventClearTimer();
    setMouseChildren(false);
    // Must be read before answer(), which on a miss already calls showAnswer, and that needs the
    // input.
    m_userAnswer = m_blankModule->getUserInput();
    const bool right = TfAsister::checkAnswer(m_localAnswer, m_userAnswer);
    if (!right) clearPieces();
    answer(right, true);
    if (right) showAnswer(); // a miss has shown it already
}

void Scramble::makeKeyPanel() {
    m_keyboard = std::make_shared<KeyPanel>(false, true);
    m_keyboard->setName(QStringLiteral("keyPanel"));
    m_keyboard->addEventListener(KeyPanel::GET_ALPHABET, this, &Scramble::onKeyLetter);
    m_keyboard->addEventListener(KeyPanel::GET_DELTE, this, &Scramble::onKeyDelete);
    m_keyboard->addEventListener(KeyPanel::GET_CONFIRM, this, &Scramble::onKeyConfirm);
    addChild(m_keyboard);
    // pressEtc acts only while this flag is set.
    isPressKeyEnabled = true;
}

// Kept (disposed) until the template goes: the confirm key removes it from within its own event.
void Scramble::removeKeyPanel() {
    // A second call does nothing, so dispose can follow a confirm that has already removed the
    // panel.
    if (!m_keyboard || m_keyboard->isDisposed()) return;
    m_keyboard->removeEventListener(KeyPanel::GET_ALPHABET, this, &Scramble::onKeyLetter);
    m_keyboard->removeEventListener(KeyPanel::GET_DELTE, this, &Scramble::onKeyDelete);
    m_keyboard->removeEventListener(KeyPanel::GET_CONFIRM, this, &Scramble::onKeyConfirm);
    m_keyboard->dispose();
}

void Scramble::onKeyLetter() {
    if (isLockEvent || !m_keyboard || m_keyboard->isDisposed()) return;
    ScrambleBankKeys::press(ScrambleBankKeys::letterPiece(m_pieces, m_keyboard->key()));
}

void Scramble::onKeyDelete() {
    if (isLockEvent) return;
    ScrambleBankKeys::press(ScrambleBankKeys::deletePiece(m_pieces));
}

void Scramble::onKeyConfirm() {
    if (isLockEvent) return;
    // Locked first, so that no further letter, delete, confirm or zero key acts while the answer
    // is judged.
    isLockEvent = true;
    removeKeyPanel();
    checkAnswer();
}

void Scramble::pressEtc(int keyCode) {
    // The zero of the main keys (48) or of the number pad (96) forgets the card, once. A pinned
    // card ignores it, just as it gets no forget button.
    if ((keyCode == 48 || keyCode == 96) && isPressKeyEnabled && !isLockEvent) {
        const WordCardPtr& card = ZelCtrl::gi().cardData;
        if (card && card->isPin()) return;
        isLockEvent = true;
        forget();
    }
}

void Scramble::showAnswer() {
    if (m_blankModule) m_blankModule->setVisible(false);
    if (m_panel) m_panel->setVisible(false);
    const WordCardPtr card = ZelCtrl::gi().cardData;
    const double x = m_layout->fieldX;
    rt::TextField& eng = *m_engTf;
    eng.setVisible(true);
    eng.setText(korvane7::TextSuit::getTextArrayJoinEnter(m_localAnswer, int(ZelValues::ENG_COMMON)));
    eng.setHeight(eng.textHeight() + 10);
    eng.setX(x);
    eng.setY(m_korTf->y() + m_korTf->height() + 12);
    // Replaces the plain answer set above with the text built from the learner's input, which is
    // then compared with the answer and coloured where it differs. The height is taken again
    // because the text has changed.
    eng.setText(korvane7::Answer::insertNonTypingChar(m_localAnswer, m_userAnswer));
    korvane7::Answer::showCheckAnswer(eng, m_localAnswer, WRONG_COLOUR);
    eng.setHeight(eng.textHeight() + 5);

    rt::TextField& diction = *m_dictionTf;
    diction.setVisible(true);
    diction.setText(korvane7::TextSuit::getTextArrayJoinEnter(card ? card->diction : QString(), int(ZelValues::ENG_COMMON)));
    diction.setHeight(diction.textHeight() + 10);
    diction.setX(x);
    // Stacked from the answer's final height, so it has to come last. An answer at y 200 and 60
    // high puts this field at 250.
    diction.setY(eng.y() + eng.height() - 10);
}

void Scramble::dispose() {
    if (isDisposed()) return;
    // Before the reset, because the listeners are removed through the pointer.
    removeKeyPanel();
    m_keyboard.reset();
    if (m_blankModule) m_blankModule->dispose();
    m_blankModule.reset();
    clearPieces();
    m_panel.reset();
    CardComponent::dispose();
}

} // namespace zel
