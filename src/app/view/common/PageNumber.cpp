/*
 * Draws one page button and holds its number only as the label's text, which getIdx parses back.
 * m_on records whether the button is selected, and the pointer handlers consult it so that
 * hovering changes only an unselected face.
 */
#include "app/view/common/PageNumber.h"

#include "korvane7/viewComponent/TfAsister.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr int FRAME_OFF = 1;
constexpr int FRAME_ON = 2;
constexpr int FRAME_OVER = 3;
constexpr double DIMMED = 0.5;
} // namespace

PageNumber::PageNumber() : SymbolView(QStringLiteral("PageNumber")) {
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_numTf = part<rt::TextField>(QStringLiteral("numTf"));
    setMouseChildren(false); // the button itself is the click's target
    setButtonMode(true);
    bgOff();
    addEventListener(rt::MouseEvent::ROLL_OVER, this, &PageNumber::onOver);
    addEventListener(rt::MouseEvent::ROLL_OUT, this, &PageNumber::onOut);
}

void PageNumber::init(uint number, uint last) {
    m_numTf->setText(QString::number(number));
    if (last == 0) return;
    // With 7 as the last page, 6 and 7 stay clickable while 8 is drawn at half strength and takes
    // no clicks; a later call with a higher last page restores it.
    const bool past = number > last;
    setAlpha(past ? DIMMED : 1);
    setMouseEnabled(!past);
}

uint PageNumber::getIdx() const {
    // toUInt gives 0 for text that is not a number, so nothing else may be written into the label.
    return m_numTf->text().toUInt();
}

void PageNumber::bgOn() {
    m_on = true;
    m_bg->gotoAndStop(FRAME_ON);
    korvane7::TfAsister::setColor(*m_numTf, TF_ON);
}

void PageNumber::bgOff() {
    m_on = false;
    m_bg->gotoAndStop(FRAME_OFF);
    korvane7::TfAsister::setColor(*m_numTf, TF_OFF);
}

void PageNumber::checkIdx(uint page) {
    if (getIdx() == page) bgOn();
    else bgOff();
}

void PageNumber::onOver() {
    if (!m_on) m_bg->gotoAndStop(FRAME_OVER);
}

void PageNumber::onOut() {
    if (!m_on) m_bg->gotoAndStop(FRAME_OFF);
}

void PageNumber::dispose() {
    if (isDisposed()) return;
    removeEventListener(rt::MouseEvent::ROLL_OVER, this, &PageNumber::onOver);
    removeEventListener(rt::MouseEvent::ROLL_OUT, this, &PageNumber::onOut);
    SymbolView::dispose();
}

} // namespace zel
