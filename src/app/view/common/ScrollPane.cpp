/*
 * Keeps one whole-number step position and derives both the content's y and the thumb's place from
 * it. The wheel goes through scrollTo(), which moves the content and then the thumb. A drag
 * arrives in onBarChange(), which moves the content alone, so the thumb stays under the pointer.
 * Setting the rows or the maximum only bounds the position and moves nothing on screen.
 */
#include "app/view/common/ScrollPane.h"

#include "app/view/common/ScrollBar.h"
#include "korvane7/data/MathCode.h"
#include "korvane7/viewControl/Slider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zel {

namespace {
constexpr int NOTCH = 3;       // one wheel notch
constexpr int FAST_STEPS = 3;  // a delta above one notch
} // namespace

ScrollPane::ScrollPane(const Numbers& numbers, rt::DisplayObjectPtr mask, std::shared_ptr<rt::DisplayObjectContainer> content)
    : m_numbers(numbers), m_content(std::move(content)) {
    setName(QStringLiteral("scrollPane"));
    if (!m_content) {
        auto own = std::make_shared<rt::Sprite>();
        own->setName(QStringLiteral("content"));
        own->setY(m_numbers.originY);
        addChild(own);
        m_content = own;
    }
    if (mask) m_content->setMask(std::move(mask));
    m_slider = std::make_shared<korvane7::Slider>(m_content, QStringLiteral("y"));
    m_bar = std::make_shared<ScrollBar>(m_numbers.barPlace.x(), m_numbers.barPlace.y(), m_numbers.trackLength);
    m_bar->setName(QStringLiteral("scrollBar"));
    m_bar->setBarType(m_numbers.barLook);
    m_bar->addEventListener(rt::Event::CHANGE, this, &ScrollPane::onBarChange);
    addChild(m_bar);
}

ScrollPane::~ScrollPane() {
    if (m_slider) m_slider->dispose();
}

void ScrollPane::setRows(int rows) {
    m_rows = std::max(0, rows);
    setMaximum(m_rows);
}

void ScrollPane::setMaximum(int maximum) {
    m_maximum = std::max(0, maximum);
    // A shorter list pulls the position back: 8 with a new maximum of 5 becomes 5. The content
    // follows at the next move.
    m_position = std::min(m_position, m_maximum);
}

double ScrollPane::offsetOf(int position) const {
    double offset = position * m_numbers.stepSize;
    // A step of 30.5 at position 3 gives 91.5, cut to 91. The origin is not cut.
    if (m_numbers.wholePixels) offset = std::trunc(offset);
    return m_numbers.originY - offset;
}

void ScrollPane::scrollEH(int delta) {
    // This tests the row count, not the maximum: a host that calls only setMaximum() has 0 rows
    // and needs wheelMinRows 0.
    if (delta == 0 || m_rows < m_numbers.wheelMinRows) return;
    const int size = std::abs(delta);
    const int steps = size == NOTCH ? 1 : (size > NOTCH ? FAST_STEPS : 0);
    // Turning the wheel toward the user (a negative delta) moves down the list.
    scrollTo(delta < 0 ? m_position + steps : m_position - steps);
}

void ScrollPane::scrollTo(int position) {
    m_position = std::clamp(position, 0, m_maximum);
    moveContent();
    setBar();
}

void ScrollPane::reset() {
    m_position = 0;
    m_slider->dispose();
    m_slider = std::make_shared<korvane7::Slider>(m_content, QStringLiteral("y"));
    m_content->setY(offsetOf(0));
    m_bar->setScroll(0);
}

void ScrollPane::onBarChange() {
    const double fraction = m_bar->percentage().value_or(0);
    // A fraction of 0.7 with a maximum of 9 gives 6.3, so position 6.
    m_position = std::clamp(static_cast<int>(std::floor(fraction * m_maximum)), 0, m_maximum);
    moveContent();
}

void ScrollPane::moveContent() {
    m_slider->move(offsetOf(m_position));
}

void ScrollPane::setBar() {
    // The cast keeps the division from being a whole-number one: position 3 of 8 gives 0.375, not
    // 0.
    const double fraction = m_maximum > 0 ? static_cast<double>(m_position) / m_maximum : 0;
    m_bar->setScroll(korvane7::MathCode::getRoundNumber(fraction, 1));
}

void ScrollPane::dispose() {
    m_slider->dispose();
    m_bar->removeEventListener(rt::Event::CHANGE, this, &ScrollPane::onBarChange);
    m_bar->dispose();
    // The content may be the host's own clip and outlive the pane, so it is given back without the
    // mask.
    if (m_content) m_content->setMask(nullptr);
    removeChildren();
    removeFromParent();
}

} // namespace zel
