/*
 * Draws one flip card and judges its candidate against the current word card. setData fills and
 * fits both texts and shows the first side without motion; after that each setChangeFront starts a
 * flip that stepFlip advances frame by frame until showSide brings the right text back. A tap only
 * sends CHANGE, and the side changes when the owner calls setChangeFront. showAnswer ends the taps
 * and marks the card if its candidate is right.
 */
#include "app/view/study/template/MatchWordCardComp.h"

#include "app/consts/DeckType.h"
#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/system/Log.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <QtMath>
#include <cmath>

namespace zel {

namespace {
// Counts the breaks plus one, so an empty text is one line and "a\nb" is two.
int lineCount(const QString& text) { return int(text.count(QLatin1Char('\n'))) + 1; }
// The flip: each frame covers this share of the way to the half's goal.
constexpr double TURN_SHARE = 0.28;
constexpr double SCALE_SHARE = 0.2;
} // namespace

// Static, because a card keeps only a reference to its layout, which must outlive it.
const MatchWordCardLayout& MatchWordCardComp::phoneLayout() {
    static const MatchWordCardLayout phone{SYMBOL, 42, 38, 20};
    return phone;
}

const MatchWordCardLayout& MatchWordCardComp::desktopLayout() {
    static const MatchWordCardLayout desktop{QStringLiteral("MatchWordCardCompDesktop"), 26, 20, 12};
    return desktop;
}

MatchWordCardComp::MatchWordCardComp(const MatchWordCardLayout& layout) : SymbolView(layout.symbol), m_layout(layout) {
    m_bgCon = part<rt::MovieClip>(QStringLiteral("bgCon"));
    m_bg = part<rt::MovieClip>(QStringLiteral("bgCon.bg"));
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_changeBtn = part<rt::DisplayObject>(QStringLiteral("changeBtn"));
    m_confirmBtn = part<rt::DisplayObject>(QStringLiteral("confirmBtn"));
    m_numIcon = part<rt::DisplayObject>(QStringLiteral("numIcon"));
    m_numTf = part<rt::TextField>(QStringLiteral("numIcon.tf"));
    m_tf->setMouseEnabled(false);
    m_korTf->setMouseEnabled(false);
    m_numIcon->setVisible(false);
    m_bg->gotoAndStop(FRAME_FRONT);
}

MatchWordCardComp::~MatchWordCardComp() = default;

void MatchWordCardComp::fitCentred(rt::TextField& field, const QString& text) {
    const QString wrapped = korvane7::TextSuit::getTextArrayJoinEnter(text, int(ZelValues::KOR_COMMON));
    field.setText(wrapped);
    // One line keeps the field's size, two take twoLineSize and three or more moreLineSize, on the
    // phone 42 and 38.
    const int lines = lineCount(wrapped);
    if (lines > 2) TfAsister::sizeDownNew(field, m_layout.moreLineSize);
    else if (lines >= 2) TfAsister::sizeDownNew(field, m_layout.twoLineSize);
    // A long line shrinks to the card's width as well, so no candidate is cut at its sides.
    TfAsister::sizeDownToWidth(field, m_layout.narrowestSize);
    // Measured after the last size change, and set before y, which depends on it: a text 95 high
    // makes a field of 100, and with the body at y 200 the field starts at 150.
    field.setHeight(field.textHeight() + 5);
    field.setY(m_bgCon->y() - field.height() * 0.5);
}

void MatchWordCardComp::setData(bool front, const QString& question, const QString& candidate, int number) {
    m_isFrontMode = true;
    m_front = question;
    m_back = candidate;
    TfAsister::sizeDown(*m_tf, question);
    fitCentred(*m_korTf, candidate);
    // Cleared so that the setChangeFront below shows its side at once instead of flipping.
    m_sideSet = false;
    setChangeFront(front);
    setArmed(true);
    if (ZelCtrl::gi().applicationBaseType == korvane7::ApplicationBaseType::DESKTOP) {
        m_numTf->setText(QString::number(number));
        m_numIcon->setVisible(true);
    }
    if (isKe) {
        // A Korean question is wrapped like a candidate; its size stays unless it takes two lines.
        fitCentred(*m_tf, question);
    }
}

// Also called with false for cards never armed and again on dispose, so removing the listener must
// bear a repeat.
void MatchWordCardComp::setArmed(bool on) {
    m_armed = on;
    if (on) m_changeBtn->addEventListener(rt::MouseEvent::CLICK, this, &MatchWordCardComp::onChange);
    else m_changeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MatchWordCardComp::onChange);
}

void MatchWordCardComp::onChange() {
    if (!m_armed || isDisposed()) return;
    rt::Event event(CHANGE, true);
    dispatchEvent(event);
}

void MatchWordCardComp::setChangeFront(bool front) {
    // Side, frame and buttons change at once, ahead of the motion; only the texts wait for its
    // end.
    m_isFrontMode = front;
    m_bg->gotoAndStop(front ? FRAME_FRONT : FRAME_BACK);
    m_changeBtn->setVisible(front);
    m_confirmBtn->setVisible(!front);
    if (!m_sideSet) {
        m_sideSet = true;
        showSide();
        return;
    }
    // The flip: both texts hide while the body turns about its horizontal axis.
    m_tf->setVisible(false);
    m_korTf->setVisible(false);
    // A turn that comes during a flip starts over from angle 0 and full scale.
    m_rotation = 0;
    m_scale = 1;
    m_secondHalf = false;
    turnBody();
    m_flip = rt::TimerHandle::frameCallback([this] { stepFlip(); }, this);
}

void MatchWordCardComp::stepFlip() {
    // The goals lie beyond the 90 and 180 degrees tested below, because a step that covers a share
    // of the remaining way would never reach its goal exactly. The angle runs 37.8, 65.0, 84.6,
    // 98.7; past 90 it jumps to 135, then goes 172.8 and 200.0, so the sixth step ends the flip.
    const double targetAngle = m_secondHalf ? 270 : 135;
    const double targetScale = m_secondHalf ? 1.5 : 0.7;
    m_rotation += TURN_SHARE * (targetAngle - m_rotation);
    m_scale += SCALE_SHARE * (targetScale - m_scale);
    if (!m_secondHalf && m_rotation > 90) {
        m_rotation = 135;
        m_scale = 0.7;
        m_secondHalf = true;
    } else if (m_secondHalf && m_rotation > 180) {
        // Stop the callback first, then put the body back to rest before the text returns.
        m_flip.reset();
        m_rotation = 0;
        m_scale = 1;
        turnBody();
        showSide();
        return;
    }
    turnBody();
}

// The body seen turning about its horizontal axis: as tall as the cosine of its angle, face on.
void MatchWordCardComp::turnBody() {
    m_bgCon->setScaleX(m_scale);
    // The absolute value keeps the body from being mirrored past 90 degrees: at 135 with scale 0.7
    // the height factor is about 0.49.
    m_bgCon->setScaleY(m_scale * std::abs(std::cos(qDegreesToRadians(m_rotation))));
}

void MatchWordCardComp::showSide() {
    m_tf->setVisible(m_isFrontMode);
    m_korTf->setVisible(!m_isFrontMode);
}

int MatchWordCardComp::bodyFrame() const { return m_bg->currentFrame(); }

bool MatchWordCardComp::isCheckAnswer() const {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card) return false;
    // The expected text is the side the question does not show: English for DECK4, Korean for the
    // others. Both texts pass through getOnlySpelling before they are compared.
    const QString expected = card->deck == DeckType::DECK4 ? card->eng : card->kor;
    korvane7::Log::send(QStringLiteral("user : ") + m_back);
    korvane7::Log::send(QStringLiteral("answer : ") + expected);
    return korvane7::StringTool::getOnlySpelling(m_back) == korvane7::StringTool::getOnlySpelling(expected);
}

void MatchWordCardComp::showAnswer() {
    setArmed(false);
    if (!isCheckAnswer()) return;
    if (m_isFrontMode) setChangeFront(false);
    // Has to follow setChangeFront, which sets FRAME_BACK; the flip itself leaves the frame alone,
    // so the mark stays on while the card turns.
    m_bg->gotoAndStop(FRAME_RIGHT);
}

void MatchWordCardComp::dispose() {
    if (isDisposed()) return;
    setArmed(false);
    m_flip.reset();
    SymbolView::dispose();
}

} // namespace zel
