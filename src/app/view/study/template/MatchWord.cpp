/*
 * Runs a card of up to four flip cards, where the learner turns one to its candidate and confirms
 * it. init builds the face, asks AnswerMaker for candidates and deals them out through
 * setMakeAnswerData. A tap arrives as a CHANGE event and a number key as a code; both end in turn,
 * which keeps a single back showing. checkAnswer and forget then judge the turned card through
 * getIsCorrect, and isLockEvent shuts out further keys from that point.
 */
#include "app/view/study/template/MatchWord.h"

#include "app/consts/DeckType.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/WaveSounds.h"
#include "app/view/study/template/MatchWordCardComp.h"
#include "app/view/study/template/component/PlacedPart.h"
#include "korvane7/consts/ApplicationBaseType.h"

namespace zel {

// The layout is static because each flip card keeps a reference to its part of it for as long as
// it lives.
const MatchWordLayout& MatchWord::phoneLayout() {
    static const MatchWordLayout phone{SYMBOL, MatchWordCardComp::phoneLayout()};
    return phone;
}

const MatchWordLayout& MatchWord::desktopLayout() {
    static const MatchWordLayout desktop{SYMBOL_DESKTOP, MatchWordCardComp::desktopLayout()};
    return desktop;
}

MatchWord::MatchWord() { setName(SYMBOL); }

// The constructor leaves the face unbuilt, so isMobile counts as it stands when init runs.
void MatchWord::buildFace() {
    const MatchWordLayout& layout = isMobile ? phoneLayout() : desktopLayout();
    const QString& symbol = layout.symbol;
    buildSymbol(symbol);
    for (int i = 0; i < CARDS; ++i)
        m_cards.append(replacePlacedPart(*this, symbol, QStringLiteral("card%1").arg(i),
                                         std::make_shared<MatchWordCardComp>(layout.cards)));
}

MatchWord::~MatchWord() = default;

bool MatchWord::keysOn() const {
    return ZelCtrl::gi().applicationBaseType == korvane7::ApplicationBaseType::DESKTOP && !isLockEvent;
}

bool MatchWord::init() {
    const WordCardPtr card = ZelCtrl::gi().cardData;
    // Filled m_cards mean the face is already built, so a second init is refused.
    if (!card || !m_cards.isEmpty()) return false;
    buildFace();
    if (!card->isPin()) makeForgetBtn();
    makeEnterBtn();
    // Has to be set before the request and setMakeAnswerData, which both depend on it.
    m_isKe = card->deck == DeckType::DECK4;

    MakeAnswerData request;
    request.request(card->eng, card->kor, !m_isKe);
    setMakeAnswerData(AnswerMaker::gi().getRandomAnswerList(request));

    // No sound for a DECK4 card, since there the English word is the answer.
    if (!m_isKe) WaveSounds::gi().findPlay(card->wIdx);
    stand();
    return true;
}

void MatchWord::setMakeAnswerData(const QStringList& list) {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card) return;
    const QString question = m_isKe ? card->kor : card->eng;
    for (int i = 0; i < m_cards.size(); ++i) {
        const auto& flip = m_cards.at(i);
        // Must come before setData, which reads isKe to decide how the question is fitted. With
        // three candidates, cards 0 to 2 are numbered 1 to 3 and card 3 is hidden.
        flip->isKe = m_isKe;
        if (i >= list.size()) {
            // No candidate for this card: out of sight and out of reach.
            flip->setArmed(false);
            flip->setVisible(false);
            continue;
        }
        flip->setData(true, question, list.at(i), i + 1);
        flip->addEventListener(MatchWordCardComp::CHANGE, this, &MatchWord::onCardChange);
    }
    isPressKeyEnabled = ZelCtrl::gi().applicationBaseType == korvane7::ApplicationBaseType::DESKTOP;
}

void MatchWord::onCardChange(rt::Event& event) {
    // The cast brings the card to the dispatcher type, so that both sides of the comparison point
    // to the same base object.
    for (const auto& flip : std::as_const(m_cards))
        if (static_cast<rt::EventDispatcher*>(flip.get()) == event.target()) {
            turn(flip);
            return;
        }
}

// At most one card shows its back: the others turn back to their fronts.
void MatchWord::turn(const std::shared_ptr<MatchWordCardComp>& card) {
    // setChangeFront plays the flip even when the side stays the same, so cards already on their
    // front are passed over to keep them still.
    for (const auto& flip : std::as_const(m_cards))
        if (flip != card && flip->visible() && !flip->isFrontMode()) flip->setChangeFront(true);
    card->setChangeFront(false);
}

bool MatchWord::getIsCorrect() {
    eventClearTimer();
    setEnableEnterBtn(false);
    for (int i = int(m_cards.size()) - 1; i >= 0; --i) {
        const auto& flip = m_cards.at(i);
        // isFrontMode changes when a flip starts, not when it ends, so a card still turning
        // already counts as the choice.
        if (flip->visible() && !flip->isFrontMode()) return flip->isCheckAnswer();
    }
    return false;
}

void MatchWord::checkAnswer() {
    if (isDisposed() || isAnswerStarted()) return;
    isLockEvent = true;
    // Judge before showAnswer runs: it turns the right card to its back, which could then be taken
    // for the learner's choice.
    const bool right = getIsCorrect();
    setEnableForgetBtn(false);
    answer(right);
}

void MatchWord::showAnswer() {
    for (const auto& flip : std::as_const(m_cards))
        if (flip->visible()) flip->showAnswer();
}

void MatchWord::forget() {
    if (isDisposed() || isAnswerStarted()) return;
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card || card->isPin()) return; // the star is made only for a card that is not starred
    isLockEvent = true;
    // The star also records whether the turned card was right; with none turned this is false.
    card->isRightMove = getIsCorrect();
    forgetEnding();
}

void MatchWord::pressNumber(int keyCode) {
    if (!keysOn()) return;
    // Two code ranges lead to the same cards: 49 and 97 give index 0, 52 and 100 give index 3.
    // Code 48 gives -1 and 53 gives 4, both refused, as is a hidden card.
    const int index = keyCode >= 97 ? keyCode - 97 : keyCode - 49;
    if (index < 0 || index >= m_cards.size() || !m_cards.at(index)->visible()) return;
    turn(m_cards.at(index));
}

void MatchWord::pressEnter() {
    if (!keysOn()) return;
    checkAnswer();
}

void MatchWord::pressEtc(int keyCode) {
    if (!keysOn() || (keyCode != 48 && keyCode != 96)) return;
    forget();
}

void MatchWord::dispose() {
    if (isDisposed()) return;
    for (const auto& flip : std::as_const(m_cards)) {
        flip->removeEventListener(MatchWordCardComp::CHANGE, this, &MatchWord::onCardChange);
        flip->dispose();
    }
    CardComponent::dispose();
}

} // namespace zel
