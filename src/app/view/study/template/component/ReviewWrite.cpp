/*
 * Runs one written answer, from the prompt to the events that tell the owner how it went. init()
 * fills the meaning and an empty spelling module, and a timer then opens the key panel, whose
 * letters go into the module. Confirming compares the spelling: a miss shows the answer and starts
 * over after a pause, while a right write waits for its sound before completing or asking for
 * another round. The single timer, the sound wait and the key listeners are shared state that
 * dispose() must release.
 */
#include "app/view/study/template/component/ReviewWrite.h"

#include "app/consts/StudyView.h"
#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/model/module/WaveSounds.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/WordClassMini.h"
#include "app/view/study/template/Review.h"
#include "app/view/study/template/component/PreviewModule.h"
#include "app/view/study/template/component/TemplateText.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/edu/Answer.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MovieClip.h"

namespace zel {

namespace {
using korvane7::TextSuit;
using T = TemplateText;
// Both answer fields are parked at this x and y, outside the card, instead of being hidden;
// showAnswer() brings them in and startOver() sends them back.
constexpr double AWAY = -500;
} // namespace

const ReviewWriteLayout& ReviewWrite::phoneLayout() {
    // The meaning centred in the card's upper face (184 + 591 / 2).
    static const ReviewWriteLayout phone{QStringLiteral("ReviewWrite"), 479.5, 64, {42, 38}, {56, 40}, true, true,
                                            PreviewModule::phoneLayout()};
    return phone;
}

ReviewWrite::ReviewWrite() : ReviewWrite(phoneLayout()) {}

// The layout is kept by reference, so it must outlive the view; the static layouts do. The drawn
// word class is only a placeholder: its position and child index pass to the live one before it is
// removed, which keeps the stacking order.
ReviewWrite::ReviewWrite(const ReviewWriteLayout& layout) : SymbolView(layout.symbol), m_layout(layout) {
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_answerTf = part<rt::TextField>(QStringLiteral("answerTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    m_firstHint = part<rt::MovieClip>(QStringLiteral("firstHint"));
    m_firstHintTf = part<rt::TextField>(QStringLiteral("firstHint.tf"));
    const auto drawn = part(QStringLiteral("wordClass"));
    m_wordClass = std::make_shared<InfoWordClass>();
    m_wordClass->setName(QStringLiteral("wordClass"));
    m_wordClass->setPosition(drawn->x(), drawn->y());
    addChildAt(m_wordClass, getChildIndex(drawn.get()));
    removeChild(drawn);
    m_firstHint->setVisible(false);
    m_answerTf->setPosition(AWAY, AWAY);
    m_dictionTf->setPosition(AWAY, AWAY);
}

ReviewWrite::~ReviewWrite() { stopSoundWait(); }

// Without a current card nothing is built and no timer starts, so the later handlers find no
// module and return. The wrong count is copied here, so the double-write rule works from the count
// at the start.
void ReviewWrite::init() {
    const WordCardPtr card = ZelCtrl::gi().cardData;
    if (!card) return;
    m_answer = card->eng;
    m_cntWrong = card->cntWrong;
    m_wIdx = card->wIdx;

    // Read before the text is set, because fitHeight() changes the height and the y below is
    // reckoned from the height as drawn.
    const double placedHeight = m_korTf->height();
    m_korTf->setText(TextSuit::getTextArrayJoinEnter(card->kor, int(ZelValues::KOR_COMMON)));
    T::stepDownSizes(*m_korTf, m_layout.meaningSizes, 2);
    T::fitHeight(*m_korTf, 5);
    m_korTf->setY(m_layout.meaningCentreY - placedHeight / 2);
    m_wordClass->setData(card->speech);
    m_wordClass->setY(m_korTf->y() - 68);

    m_module = std::make_shared<PreviewModule>(m_layout.spelling);
    m_module->setName(QStringLiteral("module"));
    m_module->setData(m_answer);
    m_module->makeBlankSpell();
    if (m_layout.givesFirstLetter) m_module->showFirstSpell();
    // Depends on the fitted meaning, so it has to follow fitHeight(): a longer meaning pushes the
    // spelling down.
    m_module->setY(T::bottom(*m_korTf) + 45);
    addChild(m_module);
    m_timer = rt::TimerHandle::timeout(INPUT_DELAY_MS, [this] { openInput(); }, this);
}

// Runs from the timer, so it checks again that the view is alive, and a module already in input
// mode stops a second panel from being made.
void ReviewWrite::openInput() {
    if (isDisposed() || !m_module || m_module->isInputMode()) return;
    m_module->makeInputMode();
    const QPointF at = m_module->initKeyOpen();
    if (m_layout.givesFirstLetter) {
        m_firstHintTf->setText(m_answer.left(1));
        m_firstHint->setPosition(at.x() - 40, at.y() + 30);
        m_firstHint->setVisible(true);
    }
    m_keyPanel = std::make_shared<KeyPanel>(m_layout.keysOnScreen, true);
    m_keyPanel->setName(QStringLiteral("keyPanel"));
    m_keyPanel->addEventListener(KeyPanel::CHANGE_STATE, this, &ReviewWrite::onChangeState);
    addChild(m_keyPanel);
    listenKeys(true);
}

// The m_listening flag makes repeated calls harmless, so no key handler is attached twice.
// CHANGE_STATE is left out on purpose of this switch: hiding the panel is still noticed while
// letters are refused.
void ReviewWrite::listenKeys(bool on) {
    if (!m_keyPanel || on == m_listening) return;
    m_listening = on;
    if (on) {
        m_keyPanel->addEventListener(KeyPanel::GET_ALPHABET, this, &ReviewWrite::onAlphabet);
        m_keyPanel->addEventListener(KeyPanel::GET_DELTE, this, &ReviewWrite::onDelete);
        m_keyPanel->addEventListener(KeyPanel::GET_CONFIRM, this, &ReviewWrite::onConfirm);
    } else {
        m_keyPanel->removeEventListener(KeyPanel::GET_ALPHABET, this, &ReviewWrite::onAlphabet);
        m_keyPanel->removeEventListener(KeyPanel::GET_DELTE, this, &ReviewWrite::onDelete);
        m_keyPanel->removeEventListener(KeyPanel::GET_CONFIRM, this, &ReviewWrite::onConfirm);
    }
}

void ReviewWrite::onAlphabet() {
    if (m_module && m_keyPanel) m_module->setAlphabet(m_keyPanel->key());
}

void ReviewWrite::onDelete() {
    if (m_module) m_module->setDelete();
}

void ReviewWrite::onChangeState() {
    if (!m_keyPanel) return;
    // With the keyboard hidden the practice takes no pointer input until the card revives it.
    setMouseChildren(!m_keyPanel->isHide());
    if (m_keyPanel->isHide()) send(EVENT_FUNC_OFF);
}

void ReviewWrite::revival() {
    if (isDisposed()) return;
    setMouseChildren(true);
    if (m_keyPanel) m_keyPanel->setHideShowMode(false);
}

// Keys go off first, so a second confirm cannot arrive while the answer is on show; startOver()
// turns them on again. The typed text is kept because showAnswer() marks the answer against it.
void ReviewWrite::onConfirm() {
    if (!m_module) return;
    listenKeys(false);
    m_firstHint->setVisible(false);
    m_module->setVisible(false);
    m_typed = m_module->getUserInput();
    // Only the spelling characters of both sides are compared. An empty answer never counts as
    // right, though an empty input would equal it.
    const bool right = !m_answer.isEmpty() && korvane7::StringTool::getOnlySpelling(m_typed) ==
                                                  korvane7::StringTool::getOnlySpelling(m_answer);
    if (right) {
        onRight();
        return;
    }
    // A miss breaks the run of right writes: right, miss, right counts 1, 0, 1, so a word needing
    // two still needs one more.
    m_cntInputCorrect = 0;
    m_isTryAgain = true;
    SoundEffect::play(SoundEffect::WRONG_ANSWER, 0, WRONG_VOLUME);
    report(StudyView::EVENT_DECK_ICON_INIT);
    showAnswer();
    m_timer = rt::TimerHandle::timeout(MISS_RESET_MS, [this] { startOver(); }, this);
}

void ReviewWrite::onRight() {
    m_isTryAgain = false;
    send(EVENT_CORRECT);
    // A listener of EVENT_CORRECT may have disposed this view, so nothing below may run before
    // this check.
    if (isDisposed()) return;
    showAnswer();
    report(StudyView::EVENT_DECK_ICON_UP);
    stopSoundWait();
    WaveSounds& sounds = WaveSounds::gi();
    // The listener is attached before findPlay(), so a completion cannot slip by unheard. It
    // removes itself before moving on, so one right write advances only once.
    m_soundWait = sounds.addEventListener(
        WaveSounds::SOUND_COMPLETE,
        [this](rt::Event&) {
            stopSoundWait();
            afterRightSound();
        },
        this);
    sounds.findPlay(m_wIdx);
}

// With 3 earlier misses a single right write completes. With 4, the first right write counts 1 and
// starts over after 200 ms; the second counts 2 and sends the double-write event, then the
// completion unless a listener disposed the view.
void ReviewWrite::afterRightSound() {
    if (isDisposed()) return;
    if (m_cntWrong < DOUBLE_WRITE_FROM) {
        send(EVENT_COMPLETE);
        return;
    }
    ++m_cntInputCorrect;
    if (m_cntInputCorrect < 2) {
        m_timer = rt::TimerHandle::timeout(RESET_INTERVAL, [this] { startOver(); }, this);
        return;
    }
    send(Review::EVENT_DOUBLE_WRITE);
    if (!isDisposed()) send(EVENT_COMPLETE);
}

// Laid out from top to bottom: the answer hangs under the fitted meaning and the diction under the
// fitted answer, so each height must be settled before the next position is taken.
void ReviewWrite::showAnswer() {
    m_answerTf->setPosition(m_layout.sideX, T::bottom(*m_korTf) + 30);
    const QString lines = TextSuit::getTextArrayJoinEnter(m_answer, int(ZelValues::ENG_COMMON));
    const int count = int(lines.count(QLatin1Char('\n'))) + 1;
    // The field does not hold the new text yet, so the size is chosen from the line count of the
    // joined answer: one line break gives a count of 2.
    T::stepDownSizes(*m_answerTf, m_layout.answerSizes, 2, [count] { return count; });
    m_answerTf->setText(korvane7::Answer::insertNonTypingChar(m_answer, m_typed));
    korvane7::Answer::showCheckAnswer(*m_answerTf, m_answer);
    T::fitHeight(*m_answerTf, 5);
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    m_dictionTf->setText(card ? card->diction : QString());
    T::fitHeight(*m_dictionTf, 5);
    m_dictionTf->setPosition(m_layout.sideX, T::bottom(*m_answerTf) + 5);
}

// Brings back the same module instead of a new one; m_isTryAgain tells its reset whether a miss or
// a right write came before. Keys are heard again only once the boxes are ready.
void ReviewWrite::startOver() {
    if (isDisposed() || !m_module) return;
    m_firstHint->setVisible(m_layout.givesFirstLetter);
    m_module->setVisible(true);
    m_module->reset(m_isTryAgain);
    m_answerTf->setPosition(AWAY, AWAY);
    m_dictionTf->setPosition(AWAY, AWAY);
    listenKeys(true);
}

void ReviewWrite::send(const QString& type) {
    rt::Event event(type);
    dispatchEvent(event);
}

void ReviewWrite::report(const QString& studyEvent) {
    korvane7::CustomEvent event(StudyView::CUSTOM_EVENT, korvane7::CustomEventData(studyEvent));
    dispatchEvent(event);
}

// An id of 0 means no wait is pending, so this may be called at any time, also from the destructor
// after dispose().
void ReviewWrite::stopSoundWait() {
    if (m_soundWait) WaveSounds::gi().removeEventListener(m_soundWait);
    m_soundWait = 0;
}

// The timer and the sound wait go first so that neither calls back into a half-released view. The
// key listeners must come off while m_keyPanel is still set, since listenKeys() does nothing
// without it.
void ReviewWrite::dispose() {
    if (isDisposed()) return;
    m_timer.reset();
    stopSoundWait();
    listenKeys(false);
    if (m_keyPanel) {
        m_keyPanel->removeEventListener(KeyPanel::CHANGE_STATE, this, &ReviewWrite::onChangeState);
        m_keyPanel->dispose();
    }
    m_keyPanel.reset();
    if (m_module) m_module->dispose();
    m_module.reset();
    if (m_wordClass) m_wordClass->dispose();
    SymbolView::dispose();
}

} // namespace zel
