#pragma once

#include "runtime/display/Stage.h"

#include <QRegion>
#include <QTransform>
#include <memory>
#include <vector>

class QPainter;

namespace rt {

// Repaints a window's stage by parts: only where something changed since the last paint.
//
// Every change that shows (DisplayObject::invalidate) is noted here once per paint, by the object
// that stands for it: the object itself, or the outermost filtered ancestor (whose layer holds it),
// and every mask on its way up (a mask changes what it lets through). Where it showed comes from
// the last paint, which left each drawn object its shown area (device pixels, within the stage and
// the masks in force); where it shows now is worked out when the region is taken. Their union,
// clipped to the window, is the region to paint; painting only it (the rest of the window kept)
// gives the same pixels as painting the whole stage. Where that cannot be told cheaply (a stage
// colour, a turn past the eye's plane, a button face or a mask off the display list changed, too
// many changes) the whole window is the region.
//
// A shape that takes the place of one just removed (a clip's next frame: the same parent, after the
// same unchanged sibling, at the same device transform) repaints only where the kept pixels of the
// two differ: what is drawn above and beneath them is the same on both paints.
//
// One window tracks a stage at a time; its paints are the ones that leave shown areas.
class StageRepaint {
public:
    explicit StageRepaint(StagePtr stage);
    ~StageRepaint();
    StageRepaint(const StageRepaint&) = delete;
    StageRepaint& operator=(const StageRepaint&) = delete;

    // The region (device pixels) to paint for the changes noted since the last call, `base`
    // mapping the stage to the device, `device` the device's area. Empty when nothing shows changed.
    QRegion takeDirty(const QTransform& base, const QRect& device);
    // Paints `region` of the stage (its colour included; `letterbox` fills what lies outside the
    // stage) and keeps where everything showed for the next region.
    void paint(QPainter& painter, const QRegion& region, const QTransform& base, QColor letterbox = Qt::black);
    // The next region is the whole device (the base changed, the window was uncovered).
    void repaintAll() { m_all = true; }

    // Called by DisplayObject::invalidate for an object on the tracked stage.
    void changed(DisplayObject& object);
    // Called by a container as it takes `child` off the tracked stage, `below` the child beneath it.
    void leaving(DisplayObject& child, DisplayObjectContainer& parent, DisplayObject* below);
    // A change that shows without a stage (a button face, a mask off the display list): every
    // window repaints whole.
    static void changedOffStage();

    // Changes noted before the region is taken as the whole window.
    static constexpr size_t MAX_NOTED = 4096;
    // Shapes taken off the stage that are looked at as swapped for a like one, at most.
    static constexpr size_t MAX_SWAPS = 256;

private:
    // A shape taken off the stage that a like one may replace, and where it stood.
    struct Leaving {
        std::weak_ptr<Trackable> shape;
        std::weak_ptr<Trackable> parent;
        std::weak_ptr<Trackable> below; // expired with none beneath it
        bool atBottom = false;
    };
    struct Swap {
        const DisplayObject* out;
        const DisplayObject* in;
        QRect changed;
    };
    void note(DisplayObject& object);
    void clearNoted();
    std::vector<Swap> swaps(const QTransform& base) const;

    StagePtr m_stage;
    std::vector<std::weak_ptr<Trackable>> m_noted;
    struct ShownBefore {
        QRectF rect;
        const DisplayObject* by; // compared only
    };
    std::vector<ShownBefore> m_shownBefore; // device areas the noted objects showed in at the last paint
    std::vector<Leaving> m_leaving;
    quint64 m_paint = 1;
    quint64 m_offStageSeen = 0;
    bool m_all = true;
};

} // namespace rt
