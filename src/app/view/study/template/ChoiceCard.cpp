/*
 * Carries a choice card from its face to its answer. buildFace must run first, because it sets the
 * layout the prompt methods read and the module the picks come from. requestCandidates then draws
 * candidates for the current card in ZelCtrl and hands them to the template's setMakeAnswerData.
 * The module's SELECT event reaches onPick, which compares the row's text with answerText. Picks
 * and the key 0 share isLockEvent: once it is set, the keys handled here do nothing.
 */
#include "app/view/study/template/ChoiceCard.h"

#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/MakeAnswerData.h"
#include "app/model/module/TfAsister.h"
#include "app/model/module/WaveSounds.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "app/view/study/template/component/PlaceInstead.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

ChoiceCard::ChoiceCard(const QString& name, bool englishCandidates) : m_englishCandidates(englishCandidates) {
    setName(name);
}

// Builds at most once: a later call returns true and leaves the face alone. A card disposed before
// its first build returns false.
bool ChoiceCard::buildFace() {
    if (m_layout || isDisposed()) return m_layout != nullptr;
    // Only the address is kept, so layoutFor must return a layout that outlives the card, such as
    // a function-local static.
    m_layout = &layoutFor(isMobile);
    buildSymbol(m_layout->symbol);
    m_module = placeInstead(*this, symbolName(), QStringLiteral("cModule"), std::make_shared<ChoiceModule>(m_layout->block));
    takeParts();
    return true;
}

QString ChoiceCard::answerText() const {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card) return {};
    return m_englishCandidates ? card->eng : card->kor;
}

void ChoiceCard::requestCandidates() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card || isDisposed()) return;
    MakeAnswerData request;
    request.request(card->eng, card->kor, !m_englishCandidates);
    setMakeAnswerData(AnswerMaker::gi().getRandomAnswerList(request));
}

void ChoiceCard::listenToModule() {
    if (m_listeningModule || !m_module) return;
    m_listeningModule = true;
    m_module->addEventListener(rt::Event::SELECT, this, &ChoiceCard::onModuleSelect);
}

void ChoiceCard::onModuleSelect(korvane7::CustomEvent& event) {
    if (isDisposed()) return;
    // The pointer form of any_cast gives null for data of another type instead of throwing, so
    // such an event is ignored.
    const auto* row = std::any_cast<std::shared_ptr<RowChoice>>(&event.data);
    if (row && *row) onPick(*row);
}

void ChoiceCard::onPick(const std::shared_ptr<RowChoice>& row) {
    isLockEvent = true;
    answer(TfAsister::checkAnswer(answerText(), row->shownText()));
}

void ChoiceCard::showAnswer() {
    if (m_module) m_module->showAnswer();
}

bool ChoiceCard::pickByKey(int keyCode) {
    int index = -1;
    // The top-row digits and the number pad have separate codes: 51 - 49 = 2 and 99 - 97 = 2 both
    // mean the third row.
    if (keyCode >= 49 && keyCode <= 52) index = keyCode - 49;
    else if (keyCode >= 97 && keyCode <= 100) index = keyCode - 97;
    if (index < 0 || isLockEvent || !m_module) return false;
    const auto row = m_module->row(index);
    // A row without a candidate is no answer.
    if (!row || !row->isFilled() || !m_module->filledRows().contains(row)) return false;
    // Locked before selectProcess so that a second key cannot pick again. onPick does not test the
    // lock, so this pick is still judged.
    isLockEvent = true;
    m_module->selectProcess(row);
    return true;
}

bool ChoiceCard::canForgetByKey() const {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    return card && !card->isPin();
}

void ChoiceCard::pressNumber(int keyCode) {
    if (!isPressKeyEnabled || isDisposed()) return;
    pickByKey(keyCode);
}

void ChoiceCard::pressEtc(int keyCode) {
    if (!isPressKeyEnabled || isDisposed() || isLockEvent) return;
    // Codes 48 and 96 are the 0 of the top row and of the number pad.
    if (keyCode != 48 && keyCode != 96) return;
    if (!canForgetByKey()) return;
    isLockEvent = true;
    forget();
}

void ChoiceCard::playWord() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    WaveSounds::gi().findPlay(card ? card->wIdx : 0);
}

// Each height is taken after its text is set, and each y after the heights, so the order matters.
// With a band of 186 and 404 and a word 60 high, the word stands at 186 + 202 - 30 = 358 and the
// pronunciation at 418.
void ChoiceCard::showEnglishPrompt(rt::TextField& engTf, rt::TextField& dictionTf) const {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card) return;
    const int length = int(ZelValues::ENG_COMMON);
    engTf.setText(korvane7::TextSuit::getTextArrayJoinEnter(card->eng, length));
    engTf.setHeight(engTf.textHeight() + 5);
    dictionTf.setText(korvane7::TextSuit::getTextArrayJoinEnter(card->diction, length));
    dictionTf.setHeight(dictionTf.text().isEmpty() ? 0 : dictionTf.textHeight() + 5);
    // The word in the middle of the band, the pronunciation under it.
    engTf.setY(layout().bandTop + layout().bandHeight / 2 - engTf.height() / 2);
    dictionTf.setY(engTf.y() + engTf.height());
}

void ChoiceCard::showKoreanPrompt(rt::TextField& korTf) const {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card) return;
    korTf.setText(korvane7::TextSuit::getTextArrayJoinEnter(card->kor, int(ZelValues::KOR_COMMON)));
    // Lines are counted before each step, so a text that already fits keeps its size. After the
    // last size there is no further step, even if more than two lines remain.
    for (int size : layout().korPromptSizes) {
        if (korTf.numLines() <= 2) break;
        TfAsister::sizeDownNew(korTf, size);
    }
    korTf.setHeight(korTf.textHeight() + 10);
    korTf.setY(layout().bandTop + layout().bandHeight / 2 - korTf.height() / 2);
}

// Clearing the flag lets listenToModule attach again. m_module itself stays set, so a non-null
// pointer does not mean the block is still live.
void ChoiceCard::clear() {
    if (!m_module) return;
    if (m_listeningModule) m_module->removeEventListener(rt::Event::SELECT, this, &ChoiceCard::onModuleSelect);
    m_listeningModule = false;
    m_module->dispose();
}

void ChoiceCard::dispose() {
    if (isDisposed()) return;
    m_oneShot.reset();
    clear();
    CardComponent::dispose();
}

} // namespace zel
