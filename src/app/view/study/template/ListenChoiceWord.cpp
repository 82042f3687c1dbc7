/*
 * Speaks a word without writing it, offers candidates to pick from and writes the word once the
 * card is answered. init builds the face, plays the word and starts a timer that asks for the
 * candidates; setMakeAnswerData passes them to the choice module after a further short delay.
 * onPick and showAnswer both lead to revealWord, which swaps the sound button for the written word
 * and its pronunciation. The rest of the pick is left to ChoiceCard.
 */
#include "app/view/study/template/ListenChoiceWord.h"

#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/edu/TextSuit.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr double DICTION_GAP = 10;
constexpr int ROWS_AFTER_MS = 100;
} // namespace

ListenChoiceWord::ListenChoiceWord() : ChoiceCard(QStringLiteral("ListenChoiceWord"), false) {}

// The band is where the revealed word is centred; the word stands at the field's x of the art.
const ChoiceLayout& ListenChoiceWord::layoutFor(bool phone) const {
    static const ChoiceLayout PHONE{QStringLiteral("ListenChoiceWord"), 0, 750, {},
                                    ChoiceModule::phoneLayout()};
    static const ChoiceLayout DESKTOP{QStringLiteral("ListenChoiceWordDesktop"), 166, 250, {},
                                      ChoiceModule::desktopLayout()};
    return phone ? PHONE : DESKTOP;
}

// init uses m_soundBtn right after buildFace, so the parts have to be taken by then. Both fields
// are blanked so that no text shows before revealWord, and the art's x is kept for it.
void ListenChoiceWord::takeParts() {
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    m_soundBtn = part<rt::MovieClip>(QStringLiteral("soundBtn"));
    m_wordX = m_engTf->x();
    m_engTf->setText({});
    m_dictionTf->setText({});
    m_soundMotion.addBtns({m_soundBtn});
}

bool ListenChoiceWord::init() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card || !buildFace()) return false;
    if (!card->isPin()) makeForgetBtn();
    // On the press, not the release: the word starts again from its beginning.
    m_soundBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ListenChoiceWord::onSoundDown);
    // The handle is shared with the rows' delay in setMakeAnswerData, so it holds one of the two
    // waits at a time.
    m_oneShot = rt::TimerHandle::timeout(int(ZelValues::CHOICE_LIST), [this] { requestCandidates(); }, this);
    playWord();
    stand();
    return true;
}

void ListenChoiceWord::onSoundDown() {
    // revealWord hides the button, which also ends the replays.
    if (isDisposed() || !m_soundBtn || !m_soundBtn->visible()) return;
    playWord();
}

void ListenChoiceWord::setMakeAnswerData(QStringList list) {
    if (isDisposed() || !m_module) return;
    // The list is captured by copy because this call returns before the timer fires; m_module is
    // tested again at that later moment.
    m_oneShot = rt::TimerHandle::timeout(
        ROWS_AFTER_MS, [this, list]() mutable { if (m_module) m_module->setRows(list); }, this);
    m_module->settingModule(false);
    listenToModule();
    if (ZelCtrl::gi().applicationBaseType == korvane7::ApplicationBaseType::DESKTOP) isPressKeyEnabled = true;
}

void ListenChoiceWord::onPick(const std::shared_ptr<RowChoice>& row) {
    // Right or wrong, the word is written once it is answered.
    revealWord();
    ChoiceCard::onPick(row);
}

void ListenChoiceWord::showAnswer() {
    ChoiceCard::showAnswer();
    revealWord();
}

// Can run twice for one card, from onPick and from showAnswer. Each value is set anew from the
// card and m_wordX, so a repeat gives the same picture.
void ListenChoiceWord::revealWord() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card || !m_soundBtn) return;
    m_soundBtn->setVisible(false);
    m_engTf->setText(korvane7::TextSuit::getTextArrayJoinEnter(card->eng, int(ZelValues::ENG_COMMON)));
    m_engTf->setHeight(m_engTf->textHeight() + 5);
    m_engTf->setX(m_wordX);
    // The height has to be set first, as the centring uses it: a band from 100, 200 high, with a
    // field 60 high gives y = 100 + 100 - 30 = 170, and the pronunciation then starts at 170 + 60
    // + 10 = 240.
    m_engTf->setY(layout().bandTop + layout().bandHeight / 2 - m_engTf->height() / 2);
    // The pronunciation as it stands, not cut into lines.
    m_dictionTf->setText(card->diction);
    m_dictionTf->setHeight(card->diction.isEmpty() ? 0 : m_dictionTf->textHeight() + 5);
    m_dictionTf->setX(m_wordX);
    m_dictionTf->setY(m_engTf->y() + m_engTf->height() + DICTION_GAP);
}

void ListenChoiceWord::dispose() {
    if (isDisposed()) return;
    // The button is still null when init stopped before the parts were taken.
    if (m_soundBtn) m_soundBtn->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ListenChoiceWord::onSoundDown);
    m_soundMotion.removeBtns();
    ChoiceCard::dispose();
}

} // namespace zel
