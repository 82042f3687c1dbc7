#pragma once

#include "runtime/core/Clock.h"
#include "runtime/core/EventDispatcher.h"

#include <functional>
#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
class Event;
class Shape;
class Sprite;
} // namespace rt

namespace zel {

// On the desktop a screen's popup dims the stage from the screens' layer, which lies under the
// shell's menus. While such a dim is on show, this lays the same dim over the navigation bar and the
// left menu, so that the whole stage is dimmed and the menus take no clicks until the popup goes.
// It looks again whenever a piece with a dim joins or leaves the screens, or a menu comes or goes;
// a dim hidden or shown again (or faded to nothing) tells no one, so the dims met in the screens
// are watched on every frame that runs until they leave.
class MenuDim : public rt::Trackable {
public:
    // The menus to cover, those open at the time of asking.
    using Menus = std::function<std::vector<const rt::DisplayObject*>()>;

    MenuDim(const std::shared_ptr<rt::Sprite>& screens, const std::shared_ptr<rt::Sprite>& menus, Menus open);
    ~MenuDim() override;

    // Looks now whether a screen's dim is on show (`leaving` aside) and lays or lifts the cover.
    void check(const rt::DisplayObject* leaving = nullptr);
    bool isOn() const;

private:
    void changed(rt::Event& event, bool inScreens, bool leaving);
    // Remembers the dims inside `piece`, on show or not.
    void watchDims(const rt::DisplayObject& piece);
    void lookAtWatched();

    struct Watched {
        std::weak_ptr<const rt::DisplayObject> dim;
        bool shown;
    };

    std::weak_ptr<rt::Sprite> m_screens;
    std::weak_ptr<rt::Sprite> m_menus;
    Menus m_open;
    std::shared_ptr<rt::Shape> m_cover;
    std::vector<rt::ListenerId> m_listeners;
    std::vector<Watched> m_watched;
    rt::TimerId m_watch = 0;
    std::weak_ptr<rt::Clock> m_watchClock;
};

} // namespace zel
