/*
 * Builds the word panel in one pass and makes it scroll if it is tall. The constructor takes the
 * symbol's parts; layout() fills them from the current card and stacks them downward from the
 * measured bottoms of those above. The parts then move into one content sprite, whose height
 * decides between standing still, the wheel pane and the touch scroller. dispose() serves the
 * close button and the owner alike, and sends its event before anything is torn down.
 */
#include "app/view/study/template/component/MorePanel.h"

#include "app/consts/StudyView.h"
#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/WordClassMini.h"
#include "app/view/study/template/component/TemplateText.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {
using korvane7::TextSuit;
using T = TemplateText;
constexpr double FIELD_EXTRA = 10;
} // namespace

const MorePanelLayout& MorePanel::phoneLayout() {
    static const MorePanelLayout phone{QStringLiteral("MorePanel"), false};
    return phone;
}

const MorePanelLayout& MorePanel::desktopLayout() {
    static const MorePanelLayout desktop{QStringLiteral("MorePanelDesktop"), true};
    return desktop;
}

// The form is kept by reference, so it must outlive the panel; the two built-in forms are statics
// and do.
MorePanel::MorePanel(const MorePanelLayout& form) : SymbolView(form.symbol), m_layout(form) {
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_exampleEngTf = part<rt::TextField>(QStringLiteral("exampleEngTf"));
    m_exampleKorTf = part<rt::TextField>(QStringLiteral("exampleKorTf"));
    m_checkTf = part<rt::TextField>(QStringLiteral("checkTf"));
    m_line = part(QStringLiteral("line"));
    m_exampleIcon = part(QStringLiteral("exampleIcon"));
    m_checkIcon = part(QStringLiteral("checkIcon"));
    m_closeBtn = part<rt::Sprite>(QStringLiteral("closeBtn"));

    // The symbol marks the part-of-speech mark's place; the mark itself takes it.
    const auto drawn = part(QStringLiteral("wordClass"));
    m_wordClass = std::make_shared<WordClassMini>();
    m_wordClass->setName(QStringLiteral("wordClass"));
    m_wordClass->setPosition(drawn->x(), drawn->y());
    // The index is read while the drawn mark is still a child, so the new mark takes its depth;
    // removing the drawing first would lose that place.
    addChildAt(m_wordClass, getChildIndex(drawn.get()));
    removeChild(drawn);

    layout();
    m_closeBtn->setButtonMode(true);
    m_closeBtn->addEventListener(rt::MouseEvent::CLICK, this, &MorePanel::onClose);
}

void MorePanel::layout() {
    // Without a current card the panel is still built, from a default-made WordCardData, so the
    // code below needs no null checks.
    const WordCardPtr card = ZelCtrl::gi().cardData;
    const WordCardData empty;
    const WordCardData& word = card ? *card : empty;

    m_engTf->setText(TextSuit::getTextArrayJoinEnter(word.eng, int(ZelValues::ENG_COMMON)));
    // The order matters from here on: a field gets its text, then its fitted height, and only then
    // is its bottom used to place what follows. Measuring earlier would use the height drawn in
    // the symbol.
    T::fitHeight(*m_engTf, FIELD_EXTRA);
    m_dictionTf->setText(TextSuit::getTextArrayJoinEnter(word.diction, int(ZelValues::ENG_COMMON)));
    T::fitHeight(*m_dictionTf, FIELD_EXTRA);
    m_dictionTf->setY(T::bottom(*m_engTf) - 5);
    m_wordClass->setData(word.speech);
    m_wordClass->setY(T::bottom(*m_dictionTf) + 16);
    m_korTf->setText(TextSuit::getTextArrayJoinEnter(word.kor, int(ZelValues::KOR_COMMON)));
    T::fitHeight(*m_korTf, FIELD_EXTRA);
    m_korTf->setY(m_wordClass->y() - 6);
    // A meaning of several lines pushes the divider down with it, so that the two never overlap.
    m_line->setY(std::max(T::bottom(*m_wordClass), T::bottom(*m_korTf)) + 43);
    m_exampleIcon->setY(m_line->y() + 45);
    m_exampleEngTf->setText(T::caretLines(word.exampleBlankFill));
    T::fitHeight(*m_exampleEngTf, FIELD_EXTRA);
    m_exampleEngTf->setY(T::bottom(*m_exampleIcon) + 19);
    m_exampleKorTf->setText(T::caretLines(word.exampleKor));
    T::fitHeight(*m_exampleKorTf, FIELD_EXTRA);
    m_exampleKorTf->setY(T::bottom(*m_exampleEngTf));
    m_checkIcon->setY(T::bottom(*m_exampleKorTf) + 30);
    if (word.remark.isEmpty()) {
        m_checkIcon->setVisible(false);
    } else {
        m_checkTf->setText(T::caretLines(word.remark));
        T::fitHeight(*m_checkTf, FIELD_EXTRA);
        m_checkTf->setY(T::bottom(*m_checkIcon) + 10);
    }

    m_content = std::make_shared<rt::Sprite>();
    m_content->setName(QStringLiteral("content"));
    // Adding a part to the content takes it out of the panel. The content stands at the origin, so
    // the positions computed above stay valid, and the order of this list becomes the drawing
    // order.
    for (const rt::DisplayObjectPtr& child :
         {rt::DisplayObjectPtr(m_engTf), rt::DisplayObjectPtr(m_dictionTf), rt::DisplayObjectPtr(m_korTf),
          rt::DisplayObjectPtr(m_wordClass), m_line, m_exampleIcon, rt::DisplayObjectPtr(m_exampleEngTf),
          rt::DisplayObjectPtr(m_exampleKorTf), m_checkIcon, rt::DisplayObjectPtr(m_checkTf)})
        m_content->addChild(child);
    // The transparent block is part of the content when its height is measured below, so the room
    // counts towards SCROLL_FROM. With parts from 80 down to 700, the block ends at 1000 and the
    // height is 920, which scrolls.
    auto block = std::make_shared<rt::Shape>();
    block->setName(QStringLiteral("bottomRoom"));
    block->graphics().beginFill(0xFFFFFF, 0.0);
    block->graphics().drawRect(0, 0, 100, BOTTOM_ROOM);
    block->graphics().endFill();
    block->setPosition(m_checkTf->x(), T::bottom(*m_checkTf));
    m_content->addChild(block);
    // Under the close button, which stays outside the content.
    addChildAt(m_content, getChildIndex(m_closeBtn.get()));

    // The mask is never drawn, and clips only a scrolling content.
    if (m_layout.wheel) part(QStringLiteral("maskMc"))->setVisible(false);
    // A height of exactly SCROLL_FROM stays still, and neither the pane nor the scroller is made.
    if (m_content->getBounds(m_content.get()).height() <= SCROLL_FROM) return;
    if (m_layout.wheel) scrollByWheel();
    else scrollByTouch();
}

void MorePanel::scrollByWheel() {
    ScrollPane::Numbers numbers;
    numbers.stepSize = LINE_HEIGHT;
    numbers.wheelMinRows = 0;
    numbers.originY = m_content->y();
    numbers.barPlace = BAR_PLACE;
    numbers.trackLength = BAR_TRACK;
    numbers.barLook = BAR_LOOK;
    m_pane = std::make_shared<ScrollPane>(numbers, part(QStringLiteral("maskMc")), m_content);
    // The height is turned into whole wheel lines, rounded up so that the last partial line can be
    // reached: 920 / 55.7 is about 16.5 and gives 17.
    m_pane->setMaximum(int(std::ceil(m_content->getBounds(m_content.get()).height() / LINE_HEIGHT)));
    addChildAt(m_pane, getChildIndex(m_closeBtn.get()));
}

void MorePanel::scrollEH(double delta) {
    // The turn is cut to a whole number towards zero, so 1.9 becomes 1 and 0.6 becomes 0. A panel
    // without a pane ignores it.
    if (m_pane && !isDisposed()) m_pane->scrollEH(int(delta));
}

void MorePanel::scrollByTouch() {
    // The scroller moves the holder; the content stands higher inside it.
    m_holder = std::make_shared<rt::Sprite>();
    m_holder->setName(QStringLiteral("holder"));
    m_holder->addChild(m_content);
    m_content->setY(-SCROLL_LIFT);
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    const SettingTouchScroll::Viewport viewport{0, 0, 750, 1078};
    // The scroller is given the holder rather than the content, so its movement leaves the
    // content's own offset of -60 alone.
    SettingTouchScroll::setDefault(*m_scroller, m_holder, *this, viewport, viewport, false);
    addChildAt(m_scroller, getChildIndex(m_closeBtn.get()));
}

void MorePanel::onClose() { dispose(); }

void MorePanel::dispose() {
    // Closing by the button and a later dispose() by the owner both come here; this guard keeps
    // the event from going out a second time.
    if (isDisposed()) return;
    // Told while still in the card, so that it bubbles up to the study screen.
    korvane7::CustomEvent event(StudyView::CUSTOM_EVENT, korvane7::CustomEventData(StudyView::EVENT_SWIPE_CARD_ON));
    dispatchEvent(event);
    m_closeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MorePanel::onClose);
    // The scroller lets go of the holder before either is released.
    if (m_scroller) m_scroller->setContent(nullptr);
    m_scroller.reset();
    if (m_pane) m_pane->dispose();
    m_pane.reset();
    m_holder.reset();
    if (m_wordClass) m_wordClass->dispose();
    SymbolView::dispose();
}

} // namespace zel
