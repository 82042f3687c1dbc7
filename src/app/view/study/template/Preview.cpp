/*
 * Asks for a word through its meaning and turns the outcome into one reported result. init picks
 * the layout, builds the face and places the parts around the meaning field; after a delay the
 * buttons open, and startTyping joins a key panel to the spelling module. onConfirm and onUnknown
 * lead into a result: both set m_resultStarted, take down keyboard and module, and go on to
 * rightAnswer or wrongAnswer. Those show the answer, wait for the word's sound and end in
 * resultStep, which marks the card before the check event goes out.
 */
#include "app/view/study/template/Preview.h"

#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/PopupData.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelValues.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/PointData.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/WordClassMini.h"
#include "app/view/study/template/component/PlacedPart.h"
#include "app/view/study/template/component/PreviewModule.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/edu/Answer.h"
#include "korvane7/edu/TextSuit.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
// Vertical gaps: the first is measured up from the meaning's top edge, the next two down from its
// bottom edge, the last down from the answer's bottom edge.
constexpr double WORD_CLASS_ABOVE = 68;
constexpr double MODULE_BELOW = 45;
constexpr double ANSWER_BELOW = 30;
constexpr double DICTION_BELOW = 5;

int lineCount(const QString& text) { return int(text.count(QLatin1Char('\n'))) + 1; }
} // namespace

const PreviewLayout& Preview::phoneLayout() {
    // The meaning's centre comes to 184 + 295.5 = 479.5, so a field drawn 100 high would start at
    // y 429.5.
    static const PreviewLayout phone{SYMBOL, 184 + 591 * 0.5, 64, false, false, {42, 38}, {56, 40},
                                       PreviewModule::phoneLayout()};
    return phone;
}

const PreviewLayout& Preview::desktopLayout() {
    static const PreviewLayout desktop{QStringLiteral("PreviewDesktop"), 396, 277, true, true, {34, 28}, {44, 32},
                                         PreviewModule::desktopLayout()};
    return desktop;
}

// Both forms carry this name, because the layout and its symbol are not chosen until init.
Preview::Preview() { setName(SYMBOL); }

Preview::~Preview() = default;

void Preview::buildFace() {
    m_layout = isMobile ? &phoneLayout() : &desktopLayout();
    const QString& symbol = m_layout->symbol;
    buildSymbol(symbol);
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_wordClass = replacePlacedPart(*this, symbol, QStringLiteral("wordClass"), std::make_shared<InfoWordClass>());
    m_knowBtn = part<rt::DisplayObject>(QStringLiteral("knowBtn"));
    m_unKnownBtn = part<rt::DisplayObject>(QStringLiteral("unKnownBtn"));
    m_answerTf = part<rt::TextField>(QStringLiteral("answerTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    m_firstHint = part<rt::MovieClip>(QStringLiteral("firstHint"));
    m_firstHintTf = part<rt::TextField>(QStringLiteral("firstHint.tf"));
    m_firstHint->setVisible(false);
    m_knowBtn->addEventListener(rt::MouseEvent::CLICK, this, &Preview::onKnow);
    m_unKnownBtn->addEventListener(rt::MouseEvent::CLICK, this, &Preview::onUnknown);
}

bool Preview::init() {
    const WordCardPtr card = ZelCtrl::gi().cardData;
    // m_layout doubles as the mark that the face is built, so a second init returns false instead
    // of adding parts and listeners twice.
    if (!card || m_layout || isDisposed()) return false;
    buildFace();
    m_answer = card->eng;

    // The meaning's place comes from the field's drawn height, before any text is in it.
    const double meaningY = m_layout->meaningCentreY - m_korTf->height() * 0.5;
    const QString meaning = korvane7::TextSuit::getTextArrayJoinEnter(card->kor, int(ZelValues::KOR_COMMON));
    m_korTf->setText(meaning);
    // On the phone a meaning of two lines takes size 42 and one of three or more takes 38; a
    // single line keeps the size the symbol gives it.
    if (lineCount(meaning) > 2) TfAsister::sizeDownNew(*m_korTf, m_layout->meaningSizes.at(1));
    else if (lineCount(meaning) >= 2) TfAsister::sizeDownNew(*m_korTf, m_layout->meaningSizes.at(0));
    // The height follows the text while the top stays at the place worked out above, so a long
    // meaning grows downwards. The part of speech, the blanks and later the answer are all placed
    // from this final box.
    m_korTf->setHeight(m_korTf->textHeight() + 5);
    m_korTf->setY(meaningY);

    m_wordClass->setData(card->speech);
    m_wordClass->setY(m_korTf->y() - WORD_CLASS_ABOVE);

    m_module = std::make_shared<PreviewModule>(m_layout->spelling);
    m_module->setData(m_answer);
    m_module->makeBlankSpell();
    // A word of one letter gets no first letter, since that would be the whole answer.
    if (m_answer.size() > 1) m_module->showFirstSpell();
    else m_firstHint->setVisible(false);
    m_module->setY(m_korTf->y() + m_korTf->height() + MODULE_BELOW);
    addChild(m_module);

    // A pinned card gets no star button here, and pressEtc refuses the star keys for it in the
    // same way.
    if (!card->isPin()) makeForgetBtn();
    stand();
    m_buttonMotion.addBtns({m_knowBtn, m_unKnownBtn});
    // The star can end the card before these 800 ms are over, so typing starts by itself only if
    // no result is under way.
    later(BUTTONS_DELAY_MS, [this] {
        m_buttonsOn = true;
        if (m_layout->typesByItself && !m_resultStarted) startTyping();
    });
    isPressKeyEnabled = true;
    return true;
}

// The flag is what the click handlers test; the mouse switch comes on top of it and reaches only
// parts that turn out to be interactive objects.
void Preview::setButtonsOn(bool on) {
    m_buttonsOn = on;
    if (auto* know = dynamic_cast<rt::InteractiveObject*>(m_knowBtn.get())) know->setMouseEnabled(on);
    if (auto* unknown = dynamic_cast<rt::InteractiveObject*>(m_unKnownBtn.get())) unknown->setMouseEnabled(on);
}

void Preview::onKnow() {
    if (!m_buttonsOn || m_resultStarted || isDisposed() || !m_module) return;
    if (m_layout->typesByItself) {
        // Typing is on already: the button only says how to answer.
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN,
                                         PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::PUSH_KNOW)));
        return;
    }
    // From here don't-know is closed too, as onUnknown needs m_buttonsOn; only confirming or the
    // star can end the card while the learner types.
    setButtonsOn(false);
    startTyping();
}

void Preview::startTyping() {
    // Reached from the know button or the timer in init; a module already in input mode is left
    // alone, so a second key panel is never laid over the first.
    if (m_resultStarted || !m_module || m_module->isInputMode()) return;
    m_firstHintTf->setText(m_answer.left(1));
    m_module->makeInputMode();
    // The tag is placed from the point the module returns: for (300, 200) it stands at (260, 230).
    const QPointF at = m_module->initKeyOpen();
    m_firstHint->setX(at.x() - 40);
    m_firstHint->setY(at.y() + 30);
    m_firstHint->setVisible(m_layout->firstLetterTag);
    // On the desktop the computer's keys type: no keys on the screen.
    m_keyPanel = std::make_shared<KeyPanel>(!m_layout->typesByItself);
    m_keyPanel->setName(QStringLiteral("keyPanel"));
    m_keyPanel->addEventListener(KeyPanel::GET_ALPHABET, this, &Preview::onAlphabet);
    m_keyPanel->addEventListener(KeyPanel::GET_DELTE, this, &Preview::onDelete);
    m_keyPanel->addEventListener(KeyPanel::GET_CONFIRM, this, &Preview::onConfirm);
    addChild(m_keyPanel);
}

void Preview::onAlphabet() {
    if (m_resultStarted || !m_keyPanel || !m_module) return;
    m_module->setAlphabet(m_keyPanel->key());
}

void Preview::onDelete() {
    if (m_resultStarted || !m_module) return;
    m_module->setDelete();
}

void Preview::onConfirm() {
    if (m_resultStarted || !m_module) return;
    // Set before anything is taken down, so a key event arriving during the teardown finds its
    // handler closed.
    m_resultStarted = true;
    isLockEvent = true;
    closeKeyPanel();
    setMouseChildren(false);
    m_firstHint->setVisible(false);
    // The input has to be read before disposeModule lets the module go. Both sides of the
    // comparison pass through getOnlySpelling, so what that strips cannot make an answer wrong.
    m_typed = korvane7::StringTool::getOnlySpelling(m_module->getUserInput());
    disposeModule();
    if (m_typed == korvane7::StringTool::getOnlySpelling(m_answer)) rightAnswer();
    else wrongAnswer();
}

// m_typed stays empty on this way, so showAnswer works with no typed letters and the card counts
// as wrong.
void Preview::onUnknown() {
    if (!m_buttonsOn || m_resultStarted || isDisposed()) return;
    m_resultStarted = true;
    isLockEvent = true;
    setMouseChildren(false);
    setButtonsOn(false);
    closeKeyPanel();
    disposeModule();
    wrongAnswer();
}

void Preview::forget() {
    if (m_resultStarted || isDisposed()) return;
    setIsStar(true);
    m_buttonsOn = true; // the star ends the card as don't-know does, at any moment
    onUnknown();
}

void Preview::pressEtc(int keyCode) {
    if (keyCode != 48 && keyCode != 96) return;
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    // A pinned card has its star already. The lock is taken before forget, so a repeated key press
    // stops at this test.
    if (!isPressKeyEnabled || isLockEvent || !card || card->isPin() || m_resultStarted) return;
    isLockEvent = true;
    forget();
}

void Preview::closeKeyPanel() {
    // With no panel there is nothing to do, so don't-know before typing and dispose can both call
    // this freely.
    if (!m_keyPanel) return;
    m_keyPanel->removeEventListener(KeyPanel::GET_ALPHABET, this, &Preview::onAlphabet);
    m_keyPanel->removeEventListener(KeyPanel::GET_DELTE, this, &Preview::onDelete);
    m_keyPanel->removeEventListener(KeyPanel::GET_CONFIRM, this, &Preview::onConfirm);
    m_keyPanel->dispose();
    m_keyPanel.reset();
}

void Preview::disposeModule() {
    if (m_module) m_module->dispose();
    m_module.reset();
}

void Preview::rightAnswer() {
    addPointData(PointData::CORRECT_SHORT_WAVE);
    showAnswer();
    report(StudyView::EVENT_DECK_ICON_UP);
    // Two waits follow each other: the word's sound, then the pause before the next command. The
    // card is marked only after both, while the answer is already on screen.
    afterWordSound([this] { later(int(ZelValues::SET_TIME_NEXT_COMMAND), [this] { resultStep(true); }); });
    eventClearTimer();
}

void Preview::wrongAnswer() {
    report(StudyView::EVENT_DECK_ICON_INIT);
    showAnswer();
    afterWordSound([this] { later(int(ZelValues::SET_TIME_NEXT_COMMAND), [this] { resultStep(false); }); });
}

void Preview::resultStep(bool right) {
    setMouseChildren(false);
    // The three flags are set together and before eventCheckAnswer, so whoever handles that event
    // finds the card's result in place.
    if (const WordCardPtr& card = ZelCtrl::gi().cardData) {
        card->isKnow = right;
        card->isCorrect = right;
        card->isRightMove = right;
    }
    eventCheckAnswer();
}

void Preview::showAnswer() {
    m_firstHint->setVisible(false);
    m_answerTf->setX(m_layout->answerX);
    showPointList();

    // The size comes from how many lines the word would take; the answer is shown on one line.
    const int lines = int(korvane7::TextSuit::getTextArray(m_answer, 15).size());
    // On the phone an answer that splits into two pieces takes size 56 and one of three or more
    // takes 40; the pieces serve only for this count.
    if (lines > 2) TfAsister::sizeDownNew(*m_answerTf, m_layout->answerSizes.at(1));
    else if (lines >= 2) TfAsister::sizeDownNew(*m_answerTf, m_layout->answerSizes.at(0));
    m_answerTf->setY(m_korTf->y() + m_korTf->height() + ANSWER_BELOW);
    m_answerTf->setText(korvane7::Answer::insertNonTypingChar(m_answer, m_typed));
    korvane7::Answer::showCheckAnswer(*m_answerTf, m_answer, korvane7::Answer::WRONG_COLOUR);
    // Measured once the text is in, because the pronunciation below hangs from this field's bottom
    // edge.
    m_answerTf->setHeight(m_answerTf->textHeight() + 5);

    if (const WordCardPtr& card = ZelCtrl::gi().cardData) m_dictionTf->setText(card->diction);
    m_dictionTf->setX(m_layout->answerX);
    m_dictionTf->setY(m_answerTf->y() + m_answerTf->height() + DICTION_BELOW);
}

void Preview::dispose() {
    if (isDisposed()) return;
    // Closes the handlers and the delayed start of typing first. The parts are tested for null
    // because a card whose init failed never built them.
    m_resultStarted = true;
    if (m_knowBtn) m_knowBtn->removeEventListener(rt::MouseEvent::CLICK, this, &Preview::onKnow);
    if (m_unKnownBtn) m_unKnownBtn->removeEventListener(rt::MouseEvent::CLICK, this, &Preview::onUnknown);
    m_buttonMotion.removeBtns();
    closeKeyPanel();
    disposeModule();
    if (m_wordClass) m_wordClass->dispose();
    CardComponent::dispose();
}

} // namespace zel
