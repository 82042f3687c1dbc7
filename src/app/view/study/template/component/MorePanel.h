#pragma once

#include "app/view/vComponent/SymbolView.h"
#include "runtime/display/TextField.h"

#include <memory>

namespace rt {
class TouchScroller;
class Sprite;
} // namespace rt

namespace zel {

class WordClassMini;

// The word detail panel: everything the current card holds about its word, top to bottom (word,
// pronunciation, part of speech and meaning, example and translation, remark), over the whole card.
// It reads ZelCtrl's card once, when built; a content taller than 900 px scrolls by touch. It goes
// by its close button or with its owner, and tells the study screen so (EVENT_SWIPE_CARD_ON) once.
class MorePanel : public SymbolView {
public:
    static constexpr double SCROLL_FROM = 900;   // taller content scrolls
    static constexpr double BOTTOM_ROOM = 300;   // the empty block under the remark
    static constexpr double SCROLL_LIFT = 60;    // a scrolling content starts this much higher

    MorePanel();

    void dispose() override;

    std::shared_ptr<rt::Sprite> content() const { return m_content; }
    std::shared_ptr<rt::TouchScroller> scroller() const { return m_scroller; }
    bool isScrolling() const { return m_scroller != nullptr; }

private:
    void layout();
    void onClose();

    std::shared_ptr<rt::TextField> m_engTf, m_dictionTf, m_korTf, m_exampleEngTf, m_exampleKorTf, m_checkTf;
    std::shared_ptr<rt::DisplayObject> m_line, m_exampleIcon, m_checkIcon;
    std::shared_ptr<rt::Sprite> m_closeBtn;
    std::shared_ptr<WordClassMini> m_wordClass;
    std::shared_ptr<rt::Sprite> m_content;
    std::shared_ptr<rt::Sprite> m_holder;
    std::shared_ptr<rt::TouchScroller> m_scroller;
};

} // namespace zel
