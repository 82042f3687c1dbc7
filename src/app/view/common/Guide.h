#pragma once

#include "runtime/core/TimerHandle.h"
#include "app/view/kit/SymbolView.h"

#include "runtime/core/Clock.h"

#include <QList>
#include <QString>
#include <memory>

namespace korvane7 {
class Slider;
}
namespace rt {
class MouseEvent;
class Shape;
class Stage;
}

namespace zel {

// The picture guide of the app: sixteen pages side by side in one strip, turned by a swipe of at
// least 100 px or by the two arrows, with a row of page dots and two close buttons (close, and
// close for good, which saves the settings with the guide turned off). Whoever opens it builds it,
// calls setFirstGuide and adds it; it removes itself and then tells its opener it has gone.
class Guide : public SymbolView {
public:
    static constexpr int PAGE_COUNT = 16;
    static constexpr double PAGE_WIDTH = 750;
    static constexpr double SWIPE_THRESHOLD = 100;
    static constexpr int CLOSE_DELAY_MS = 10;
    // The page dots: white, 17 across, 37 apart centre to centre, centred on the stage at y 60.
    static constexpr quint32 DOT_COLOUR = 0xFFFFFF;
    static constexpr double DOT_DIAMETER = 17;
    static constexpr double DOT_PITCH = 37;
    static constexpr double DOT_Y = 60;
    static constexpr double STAGE_CENTRE_X = 375;

    enum Move { MOVE_RIGHT, MOVE_LEFT, MOVE_BACK };

    Guide();
    ~Guide() override;

    // Builds the dots, marks page 0 and arms the guide once it is on the stage.
    void setFirstGuide();
    void dispose() override;

    int page() const { return m_page; }
    const QList<std::shared_ptr<rt::Shape>>& dots() const { return m_dots; }
    const std::shared_ptr<rt::Sprite>& stepMc() const { return m_stepMc; }

private:
    void onAddedToStage();
    void arm();
    void changePage(Move move);
    void onLeft();
    void onRight();
    void onPress(rt::MouseEvent& event);
    void onRelease(rt::MouseEvent& event);
    void onClose();
    void onCloseNever();
    void closeSoon();
    void newMover();
    // Only the pages on the stage are drawn; while the strip moves they are picked every frame.
    void showPagesInView();
    void watchStrip();
    void onStripFrame();
    void unwatchStrip();

    std::shared_ptr<rt::Sprite> m_stepMc;
    std::shared_ptr<rt::DisplayObject> m_leftBtn;
    std::shared_ptr<rt::DisplayObject> m_rightBtn;
    std::shared_ptr<rt::DisplayObject> m_btnClose;
    std::shared_ptr<rt::DisplayObject> m_btnCloseNever;
    QList<std::shared_ptr<rt::DisplayObject>> m_pages;
    std::shared_ptr<rt::Sprite> m_dotContainer;
    QList<std::shared_ptr<rt::Shape>> m_dots;
    std::shared_ptr<korvane7::Slider> m_mover;
    std::weak_ptr<rt::Stage> m_releaseStage;
    rt::TimerHandle m_stripFrame;
    bool m_dragging = false;
    int m_page = 0;
    double m_pressX = 0;
    bool m_armWhenOnStage = false;
    bool m_armed = false;
    bool m_closing = false;
    bool m_going = false;
};

} // namespace zel
