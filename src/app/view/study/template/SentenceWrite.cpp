/*
 * Runs a fill-in card: the learner types the missing words of an example sentence, and the result
 * is written on the card. init() checks the card, start() lays out a round and opens the keys, and
 * onConfirm() grades it once and branches into onHit() or onMiss(). A miss outside the new-card
 * deck comes back to start() as a retry, and m_isTryAgain then makes the final result wrong.
 * Long-term study adds the detail panel, and a stamp on a first-try hit. The waits go through
 * after(), whose handles dispose() clears.
 */
#include "app/view/study/template/SentenceWrite.h"

#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/PointData.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/study/template/component/MasterStamp.h"
#include "app/view/study/template/component/MorePanel.h"
#include "app/view/study/template/component/SentenceWriteBlankModule.h"
#include "app/view/study/template/component/TemplateText.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/system/Log.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

namespace {
using korvane7::Log;
using T = TemplateText;
const QString SYMBOL = QStringLiteral("SentenceWrite");
constexpr double TEXT_WIDTH = 622;
} // namespace

// shortTermPlaces is true here, so start() replaces some y values for a short-term card: the
// translation goes to 340 instead of 330, the hint text to 251 and its icon to 255.
const SentenceWriteLayout& SentenceWrite::phoneLayout() {
    static const SentenceWriteLayout phone{{64, 330}, {64, 230}, 226, 118, true, 0xFFFFFF, true, false, MorePanel::phoneLayout(),
                                         SentenceWriteBlankModule::phoneLayout()};
    return phone;
}

const SentenceWriteLayout& SentenceWrite::desktopLayout() {
    // On the desktop card face; its long-term ground is light, so the texts stay dark there.
    static const SentenceWriteLayout desktop{{320, 350}, {356, 262}, 258, 410, false, 0x2E3242, false, true,
                                             MorePanel::desktopLayout(), SentenceWriteBlankModule::desktopLayout()};
    return desktop;
}

SentenceWrite::SentenceWrite() {
    buildSymbol(SYMBOL);
    setName(SYMBOL);
    m_hintTf = part<rt::TextField>(QStringLiteral("hintTf"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_hintIcon = part<rt::Sprite>(QStringLiteral("hintIcon"));
}

// When this returns false, the card's isRightMove and isCorrect have not been touched.
bool SentenceWrite::init() {
    const WordCardPtr card = ZelCtrl::gi().cardData;
    if (!card) return false;
    m_layout = isMobile ? &phoneLayout() : &desktopLayout();
    m_korLeft = m_layout->korAt.x();
    m_korTop = m_layout->korAt.y();
    m_hintIcon->setPosition(m_layout->hintIconAt.x(), m_layout->hintIconAt.y());
    m_hintTf->setY(m_layout->hintY);
    // Nothing to type: never booked right for an empty answer.
    if (!card->exampleBlankFill.contains(QLatin1Char('(')) || card->otherAnswer.trimmed().isEmpty()) {
        Log::send(QStringLiteral("SentenceWrite : no answer in the sentence \"%1\"; the card is skipped").arg(card->exampleBlankFill));
        return false;
    }
    start(false);
    return true;
}

// Builds one round. The first also sets up the hint; a retry leaves it as onMiss() showed it, and
// only replaces the sentence module and fits the translation again.
void SentenceWrite::start(bool retry) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    const WordCardPtr card = ctrl.cardData;
    if (!card || isDisposed()) return;
    const bool shortTerm = ctrl.studyType == ZelCtrl::STUDY_TYPE_DEFAULT;
    if (!retry) {
        m_hintTf->setText(korvane7::TextSuit::getTextArrayJoinEnter(card->kor, int(ZelValues::KOR_SENTENCE)));
        T::fitHeight(*m_hintTf, 5);
        m_hintTf->setVisible(false);
        m_hintTf->setX(1000);
        m_hintIcon->setButtonMode(true);
        m_hintIcon->addEventListener(rt::MouseEvent::CLICK, this, &SentenceWrite::onHint);
        if (m_layout->shortTermPlaces && shortTerm) {
            m_hintTf->setY(251);
            m_hintIcon->setY(255);
        }
    }
    m_answer = card->otherAnswer;

    // The translation, under which the sentence's row goes.
    // As wide as its text, up to the card's text width, past which it wraps.
    m_korTf->setWordWrap(false);
    // Back to the full width first, since an earlier round may have narrowed the field. The text
    // is measured unwrapped: a width of 300 gives a field of 305, while anything over 617 wraps at
    // 622.
    m_korTf->setWidth(TEXT_WIDTH);
    m_korTf->setText(T::caretLines(card->exampleKor));
    if (m_korTf->textWidth() + 5 > TEXT_WIDTH) m_korTf->setWordWrap(true);
    else m_korTf->setWidth(m_korTf->textWidth() + 5);
    // The lines are counted again after the first step, so only a text that is still over two
    // lines at 32 goes down to 28. The height is fitted last because it depends on both wrapping
    // and size.
    if (m_korTf->numLines() > 2) TfAsister::sizeDownNew(*m_korTf, 32);
    if (m_korTf->numLines() > 2) TfAsister::sizeDownNew(*m_korTf, 28);
    T::fitHeight(*m_korTf, 5);
    if (ctrl.isSL) TfAsister::setColor(*m_korTf, m_layout->longTermColour);
    // Uses m_korTop and not the field's present y: this method ends by moving the field below the
    // sentence, and a retry would otherwise start from there.
    m_korTf->setPosition(m_korLeft, m_layout->shortTermPlaces && shortTerm ? 340 : m_korTop);

    if (m_module) m_module->dispose();
    if (m_module) removeChild(m_module);
    m_module = std::make_shared<SentenceWriteBlankModule>(m_layout->blanks);
    m_module->setName(QStringLiteral("module"));
    m_module->setData(card->exampleBlankFill);
    m_module->setLongTermWordColour(m_layout->longTermColour);
    m_module->makeBlankSpell(retry);
    // The sentence takes the spot just given to the translation, which then drops to 30 below it.
    // The height is read after the words and blanks are set.
    m_module->setPosition(m_korTf->x(), m_korTf->y());
    addChild(m_module);
    m_korTf->setY(m_module->y() + m_module->height() + 30);

    if (!retry) stand();
    // Opens grading again, which onConfirm() had closed. A retry gets its keys at once, a first
    // round after 1300 ms.
    m_checked = false;
    if (retry) openKeys();
    else after(KEYS_DELAY_MS, [this] { openKeys(); });
}

void SentenceWrite::openKeys() {
    // The delayed call may come after dispose(). A panel that is already open is kept, so no
    // second one starts listening.
    if (isDisposed() || m_keyPanel || !m_module) return;
    m_module->initKeyOpen();
    // On the desktop the computer's keyboard types: the panel draws no keys.
    m_keyPanel = std::make_shared<KeyPanel>(m_layout->onScreenKeys, true);
    m_keyPanel->setName(QStringLiteral("keyPanel"));
    m_keyPanel->addEventListener(KeyPanel::GET_ALPHABET, this, &SentenceWrite::onAlphabet);
    m_keyPanel->addEventListener(KeyPanel::GET_DELTE, this, &SentenceWrite::onDelete);
    m_keyPanel->addEventListener(KeyPanel::GET_CONFIRM, this, &SentenceWrite::onConfirm);
    addChild(m_keyPanel);
}

// The pointer must be reset too: openKeys() does nothing while m_keyPanel is set, so a retry would
// get no keys.
void SentenceWrite::closeKeys() {
    if (!m_keyPanel) return;
    m_keyPanel->removeEventListener(KeyPanel::GET_ALPHABET, this, &SentenceWrite::onAlphabet);
    m_keyPanel->removeEventListener(KeyPanel::GET_DELTE, this, &SentenceWrite::onDelete);
    m_keyPanel->removeEventListener(KeyPanel::GET_CONFIRM, this, &SentenceWrite::onConfirm);
    m_keyPanel->dispose();
    m_keyPanel.reset();
}

void SentenceWrite::onHint() { showHint(); }

// Shared by the icon and onMiss(). m_isUseHint stays set for the rest of the card; on a first-try
// hit it costs the points but not the right result.
void SentenceWrite::showHint() {
    m_hintIcon->setVisible(false);
    m_hintTf->setVisible(true);
    m_hintTf->setX(m_layout->hintX);
    m_isUseHint = true;
}

void SentenceWrite::onAlphabet() {
    if (m_stopped || !m_keyPanel || !m_module) return;
    m_module->setAlphabet(m_keyPanel->key());
}

void SentenceWrite::onDelete() {
    if (m_stopped || !m_module) return;
    m_module->setDelete();
}

// The keys close before the answer is shown, so no letter can change the module any more. Both
// texts go through getOnlySpelling(), so what it leaves out cannot make an answer wrong. The point
// list comes last, after onHit() has added its points.
void SentenceWrite::onConfirm() {
    if (m_stopped || !m_module || m_checked) return;
    m_checked = true;
    closeKeys();
    const QString typed = m_module->getUserInput();
    const bool hit = korvane7::StringTool::getOnlySpelling(typed) == korvane7::StringTool::getOnlySpelling(m_answer);
    Log::send(QStringLiteral("SentenceWrite answer : %1 / user : %2 / %3").arg(m_answer, typed, hit ? QStringLiteral("true") : QStringLiteral("false")));
    showAnswer();
    if (hit) onHit();
    else onMiss();
    showPointList();
}

void SentenceWrite::showAnswer() {
    if (m_module) m_module->setCompareAnswer(m_answer);
}

// A hit in a retry is reported wrong: after 2000 ms in short-term study, otherwise through the
// detail panel and Enter. A first-try hit is reported right: after 1300 ms, or in long-term study
// with the panel at 300 ms and the stamp 1000 ms later. Short-term here means that isSL is false,
// while start() looks at studyType.
void SentenceWrite::onHit() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    const WordCardPtr card = ctrl.cardData;
    SoundEffect::play(SoundEffect::CORRECT_ANSWER);
    const bool shortTerm = !ctrl.isSL;
    if (m_isTryAgain) {
        addPointData(PointData::TRY_AGAIN_CORRECT);
        if (shortTerm) after(RETRY_RESULT_MS, [this] { reportWrong(); });
        else after(RESULT_MS, [this] { openMorePanel(true); });
        return;
    }
    if (shortTerm) {
        if (!m_isUseHint) {
            addPointData(PointData::CORRECT_SHORT_WAVE);
            if (card && card->isPin()) addPointData(PointData::PIN_STUDY_CORRECT);
            addPointData(PointData::DECK_8_SENTENCE_WRITE);
        }
        report(StudyView::EVENT_DECK_ICON_UP);
        after(RESULT_MS, [this] { reportRight(); });
        return;
    }
    if (!m_isUseHint) addPointData(PointData::STUDY_LONG_CORRECT);
    after(LONG_PANEL_MS, [this] {
        // Set before the panel opens, because the panel makes pressEnter() possible, and that
        // would report the card wrong.
        m_inputLocked = true;
        openMorePanel(false);
        after(STAMP_AFTER_PANEL_MS, [this] { reportRight(); });
    });
}

// A card of deck DECKN ends here. Any other deck gets a new round after tryAgainTime, and another
// after each further miss, until a hit.
void SentenceWrite::onMiss() {
    const WordCardPtr card = ZelCtrl::gi().cardData;
    showHint();
    if (card && card->deck == DeckType::DECKN) {
        after(NEW_CARD_MISS_MS, [this] { reportWrong(); });
        return;
    }
    m_isTryAgain = true;
    SoundEffect::play(SoundEffect::TRY_AGAIN);
    after(int(ZelCtrl::gi().tryAgainTime), [this] { start(true); });
}

void SentenceWrite::openMorePanel(bool withEnter) {
    if (isDisposed()) return;
    if (m_morePanel) m_morePanel->dispose();
    m_morePanel = std::make_shared<MorePanel>(m_layout->detail);
    m_morePanel->setName(QStringLiteral("morePanel"));
    addChild(m_morePanel);
    m_isMoreMode = true;
    if (withEnter) {
        makeEnterBtn();
        // Over the panel, so that it can be pressed.
        if (enterBtn()) addChild(enterBtn());
        stand();
    }
}

void SentenceWrite::onClickEnterEH() { pressEnter(); }

// Acts once, with the panel open and input not locked. Only a hit in a retry gets that far, which
// is why the result is always wrong.
void SentenceWrite::pressEnter() {
    if (!m_isMoreMode || m_inputLocked || m_enterDone || isDisposed()) return;
    m_enterDone = true;
    m_inputLocked = true;
    if (const WordCardPtr& card = ZelCtrl::gi().cardData) WaveSounds::gi().findPlay(card->wIdx);
    after(RESULT_MS, [this] { reportWrong(); });
}

void SentenceWrite::scrollEH(double delta) {
    if (m_morePanel && !m_morePanel->isDisposed()) m_morePanel->scrollEH(delta);
}

// Short-term study passes on at once. In long-term study eventCheckAnswer() waits for the stamp's
// COMPLETE, and m_isMasterStampOnce keeps a second call from adding another stamp.
void SentenceWrite::reportRight() {
    if (isDisposed()) return;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    if (const WordCardPtr& card = ctrl.cardData) {
        card->isRightMove = true;
        card->isCorrect = true;
    }
    if (!ctrl.isSL) {
        eventCheckAnswer();
        return;
    }
    if (m_isMasterStampOnce) return;
    m_isMasterStampOnce = true;
    m_stamp = std::make_shared<MasterStamp>();
    m_stamp->setName(QStringLiteral("masterStamp"));
    if (m_layout->desktopStamp) m_stamp->desktopSetting();
    else m_stamp->mobileSetting();
    // Listens before play() starts, so that COMPLETE cannot be missed.
    m_stamp->addEventListener(MasterStamp::COMPLETE, [this](rt::Event&) { eventCheckAnswer(); }, this);
    m_stamp->play();
    addChild(m_stamp);
}

void SentenceWrite::reportWrong() {
    if (isDisposed()) return;
    if (const WordCardPtr& card = ZelCtrl::gi().cardData) {
        card->isRightMove = false;
        card->isCorrect = false;
    }
    eventCheckAnswer();
}

// Each handle is kept until dispose(), even after its timer has fired.
void SentenceWrite::after(int ms, std::function<void()> fn) {
    m_timers.push_back(rt::TimerHandle::timeout(ms, std::move(fn), this));
}

// The timers go first, because their callbacks use the module, panel and stamp taken down below.
// Those pointers are reset, so their accessors return null afterwards.
void SentenceWrite::dispose() {
    if (isDisposed()) return;
    m_timers.clear();
    closeKeys();
    if (m_module) m_module->dispose();
    m_module.reset();
    m_hintIcon->removeEventListener(rt::MouseEvent::CLICK, this, &SentenceWrite::onHint);
    if (m_stamp) m_stamp->dispose();
    m_stamp.reset();
    if (m_morePanel) m_morePanel->dispose();
    m_morePanel.reset();
    CardComponent::dispose();
}

} // namespace zel
