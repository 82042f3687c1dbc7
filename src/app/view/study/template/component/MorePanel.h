#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/display/TextField.h"

#include <QPointF>
#include <memory>

namespace rt {
class TouchScroller;
class Sprite;
} // namespace rt

namespace zel {

class ScrollPane;
class WordClassMini;

// Where a form of the panel draws (its symbol) and how a tall panel scrolls: by touch on the phone,
// by the wheel and a scroll bar beside the content on the desktop.
struct MorePanelLayout {
    QString symbol;
    bool wheel;
};

// The word detail panel: everything the current card holds about its word, top to bottom (word,
// pronunciation, part of speech and meaning, example and translation, remark), over the whole card.
// It reads ZelCtrl's card once, when built; a content taller than 900 px scrolls by touch. It goes
// by its close button or with its owner, and tells the study screen so (EVENT_SWIPE_CARD_ON) once.
// On the desktop a tall content moves by wheel lines of 55.7 px and by its scroll bar, under a mask.
class MorePanel : public SymbolView {
public:
    static constexpr double SCROLL_FROM = 900;   // taller content scrolls
    static constexpr double BOTTOM_ROOM = 300;   // the empty block under the remark
    static constexpr double SCROLL_LIFT = 60;    // a scrolling content starts this much higher
    static constexpr double LINE_HEIGHT = 55.7;  // one wheel line (desktop)
    static inline const QPointF BAR_PLACE{926, 184};
    static constexpr double BAR_TRACK = 500;
    static constexpr uint BAR_LOOK = 2;
    static const MorePanelLayout& phoneLayout();
    static const MorePanelLayout& desktopLayout();

    explicit MorePanel(const MorePanelLayout& layout = phoneLayout());

    // A wheel turn (the desktop's scrolling panel; nothing otherwise).
    void scrollEH(double delta);
    void dispose() override;

    std::shared_ptr<rt::Sprite> content() const { return m_content; }
    std::shared_ptr<rt::TouchScroller> scroller() const { return m_scroller; }
    bool isScrolling() const { return m_scroller != nullptr || m_pane != nullptr; }
    std::shared_ptr<ScrollPane> wheelPane() const { return m_pane; }

private:
    void layout();
    void scrollByTouch();
    void scrollByWheel();
    void onClose();

    const MorePanelLayout& m_layout;
    std::shared_ptr<rt::TextField> m_engTf, m_dictionTf, m_korTf, m_exampleEngTf, m_exampleKorTf, m_checkTf;
    std::shared_ptr<rt::DisplayObject> m_line, m_exampleIcon, m_checkIcon;
    std::shared_ptr<rt::Sprite> m_closeBtn;
    std::shared_ptr<WordClassMini> m_wordClass;
    std::shared_ptr<rt::Sprite> m_content;
    std::shared_ptr<rt::Sprite> m_holder;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    std::shared_ptr<ScrollPane> m_pane;
};

} // namespace zel
