/*
 * Shows a word with one candidate meaning at a time and lets the learner accept it with O or pass
 * on with X. The constructor builds the face from the layout; init requests the candidates, fills
 * in the word and connects the buttons. Clicks and number keys meet in onO and onX, which judge
 * m_shown or take the next entry of m_candidates. lockOut closes the card to input before answer
 * or forgetEnding takes over.
 */
#include "app/view/study/template/Ox.h"

#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/TfAsister.h"
#include "app/view/study/template/component/TemplateText.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/edu/Answer.h"
#include "korvane7/edu/TextSuit.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

namespace {
// Counts only the breaks in the text; lines the field wraps by itself are not seen here.
int lineCount(const QString& text) { return int(text.count(QLatin1Char('\n'))) + 1; }
} // namespace

// Static, since m_layout is a reference and the layout must outlive the card.
const OxLayout& Ox::phoneLayout() {
    static const OxLayout phone{SYMBOL, WORD_TOP, WORD_BAND, CANDIDATE_TOP, CANDIDATE_BAND, {42, 38}, true};
    return phone;
}

Ox::Ox() : Ox(phoneLayout()) {}

Ox::Ox(const OxLayout& layout) : m_layout(layout) {
    const QString& symbol = layout.symbol;
    buildSymbol(symbol);
    setName(symbol);
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_oxTextBg = part<rt::MovieClip>(QStringLiteral("oxTextBg"));
    m_oBtn = part<rt::MovieClip>(QStringLiteral("oBtn"));
    m_xBtn = part<rt::MovieClip>(QStringLiteral("xBtn"));
    // Without key hints m_oxNumberPad stays null, so it has to be tested before use.
    if (layout.hasKeyHints) {
        m_oxNumberPad = part<rt::DisplayObject>(QStringLiteral("oxNumberPad"));
        m_oxNumberPad->setVisible(false);
    }
    m_oxTextBg->gotoAndStop(1);
    m_oxMotion.addBtns({m_oBtn, m_xBtn});
}

Ox::~Ox() = default;

bool Ox::init() {
    const WordCardPtr card = ZelCtrl::gi().cardData;
    if (!card) return false;
    if (!card->isPin()) makeForgetBtn();

    MakeAnswerData request;
    request.request(card->eng, card->kor, true);
    setMakeAnswerData(AnswerMaker::gi().getRandomAnswerList(request));

    m_engTf->setText(korvane7::TextSuit::getTextArrayJoinEnter(card->eng, int(ZelValues::ENG_COMMON)));
    m_engTf->setHeight(m_engTf->textHeight() + 5);
    // Uses the height set just above: on the phone a word 100 high gets y = 175 + (596 - 100) *
    // 0.5 = 423, and the pronunciation stands at 423 + 100 - 3 = 520.
    m_engTf->setY(m_layout.wordTop + (m_layout.wordBand - m_engTf->height()) * 0.5);
    m_dictionTf->setText(card->diction);
    m_dictionTf->setY(m_engTf->y() + m_engTf->height() - 3);

    m_oBtn->setButtonMode(true);
    m_xBtn->setButtonMode(true);
    m_oBtn->addEventListener(rt::MouseEvent::CLICK, this, &Ox::onO);
    m_xBtn->addEventListener(rt::MouseEvent::CLICK, this, &Ox::onX);
    stand();
    return true;
}

void Ox::setMakeAnswerData(const QStringList& list) {
    m_candidates = list;
    // An empty list shows no candidate, and the first X then ends the card as wrong.
    if (!m_candidates.isEmpty()) show(m_candidates.takeFirst());
}

void Ox::show(const QString& candidate) {
    m_shown = candidate;
    const QString wrapped = korvane7::TextSuit::getTextArrayJoinEnter(candidate, int(ZelValues::KOR_COMMON));
    // The text must be in the field before its lines are counted. The larger of both counts is
    // used, so a text with one break that the field wraps to three lines counts as three.
    m_korTf->setText(wrapped);
    // A smaller size, once taken, stays for the later candidates of the card.
    TemplateText::stepDownSizes(*m_korTf, m_layout.candidateSizes, 2,
                                [&] { return std::max(lineCount(wrapped), m_korTf->numLines()); });
    m_korTf->setHeight(m_korTf->textHeight() + 5);
    // On the phone a candidate 102 high gets y = 782 + (342 - 102) * 0.5 = 902.
    m_korTf->setY(m_layout.candidateTop + (m_layout.candidateBand - m_korTf->height()) * 0.5);
}

bool Ox::isMeaning(const QString& candidate) const {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    return card && korvane7::StringTool::getOnlySpelling(candidate) == korvane7::StringTool::getOnlySpelling(card->kor);
}

// Three locks for three ways in: m_decided stops onO, onX and forget, isLockEvent the keys, and
// setMouseChildren the clicks on the buttons. Nothing here clears m_decided, so the card is
// decided once.
void Ox::lockOut() {
    m_decided = true;
    isLockEvent = true;
    setMouseChildren(false);
}

void Ox::onX() {
    if (m_decided || isDisposed()) return;
    pressed();
    // X either moves on or ends the card as wrong. With candidates A, the meaning, B: X on A shows
    // the meaning, where O is right and another X is wrong.
    if (m_candidates.isEmpty() || isMeaning(m_shown)) {
        lockOut();
        answer(false);
        return;
    }
    show(m_candidates.takeFirst());
}

void Ox::onO() {
    if (m_decided || isDisposed()) return;
    pressed();
    isLockEvent = true;
    checkAnswer();
}

void Ox::checkAnswer() {
    if (isDisposed() || isAnswerStarted()) return;
    // Judge before showAnswer runs: it puts the meaning into m_shown through show(), after which
    // this test would come out right whatever was picked.
    const bool right = isMeaning(m_shown);
    lockOut();
    if (right && !getEnabledForgetBtn()) m_oxTextBg->gotoAndStop(2);
    answer(right);
}

// The meaning takes the candidate's place: red after a miss, or after the star unless a right O
// came first.
void Ox::showAnswer() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card) return;
    if (!card->isRightMove) TfAsister::setColor(*m_korTf, korvane7::Answer::WRONG_COLOUR);
    show(card->kor);
}

void Ox::forget() {
    if (m_decided || isDisposed()) return;
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (card && card->isPin()) return; // the star is made only for a card that is not starred
    lockOut();
    forgetEnding();
}

void Ox::pressNumber(int keyCode) {
    if (!ZelCtrl::gi().isDesktopPlatform() || isLockEvent) return;
    if (m_oxNumberPad) m_oxNumberPad->setVisible(true);
    // 49 and 97 stand for X, 50 and 98 for O; other codes do no more than show the key hints.
    const bool x = keyCode == 49 || keyCode == 97;
    const bool o = keyCode == 50 || keyCode == 98;
    if (!x && !o) return;
    (x ? m_xBtn : m_oBtn)->setScaleX(0.9);
    (x ? m_xBtn : m_oBtn)->setScaleY(0.9);
    (x ? m_oBtn : m_xBtn)->setScaleX(1);
    (x ? m_oBtn : m_xBtn)->setScaleY(1);
    // The scaling is done by now, so an override of pressed() runs after it.
    if (x) onX();
    else onO();
}

// Undoes the 0.9 scale that pressNumber leaves on the last button chosen by key.
void Ox::restoreButtons() {
    for (const auto& button : {m_oBtn, m_xBtn}) {
        button->setScaleX(1);
        button->setScaleY(1);
    }
}

// Codes 48 and 96 take the star's path without going through forget(), so a change to the steps
// there has to be matched here.
void Ox::pressEtc(int keyCode) {
    if (!ZelCtrl::gi().isDesktopPlatform() || isLockEvent || (keyCode != 48 && keyCode != 96)) return;
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card || card->isPin()) return;
    restoreButtons();
    isLockEvent = true;
    lockOut();
    forgetEnding();
}

void Ox::dispose() {
    if (isDisposed()) return;
    m_oxMotion.removeBtns();
    // No null test is needed, as the constructor uses both buttons already.
    m_oBtn->removeEventListener(rt::MouseEvent::CLICK, this, &Ox::onO);
    m_xBtn->removeEventListener(rt::MouseEvent::CLICK, this, &Ox::onX);
    CardComponent::dispose();
}

} // namespace zel
