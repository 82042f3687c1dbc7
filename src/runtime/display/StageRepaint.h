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
    // A change that shows without a stage (a button face, a mask off the display list): every
    // window repaints whole.
    static void changedOffStage();

    // Changes noted before the region is taken as the whole window.
    static constexpr size_t MAX_NOTED = 4096;

private:
    void note(DisplayObject& object);
    void clearNoted();

    StagePtr m_stage;
    std::vector<std::weak_ptr<Trackable>> m_noted;
    std::vector<QRectF> m_shownBefore; // device areas the noted objects showed in at the last paint
    quint64 m_paint = 1;
    quint64 m_offStageSeen = 0;
    bool m_all = true;
};

} // namespace rt
