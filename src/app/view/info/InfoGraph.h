#pragma once

#include "app/model/vo/InfoData.h"
#include "app/view/kit/SymbolView.h"

#include <array>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

// The statistics graph: today's ring, filled in percent of the daily line, with a pointer that
// carries the percent around it; and, 750 px to the right, up to seven bars of the last days with
// their amounts and dates and a marker at the height of the daily line. Drawn once per record
// (the marker's move is relative to where the symbol places it).
class InfoGraph : public SymbolView {
public:
    static constexpr int SLOTS = 7;
    static constexpr double VALUE_GAP = 8;

    // The drawing and its numbers, by form: the tallest bar, the shortest one drawn, and the radius
    // the percent pointer turns on.
    struct Layout {
        QString symbol;
        double fullBar;
        double minBar;
        double pointerRadius;
    };
    static const Layout& layout();

    InfoGraph();

    void setData(const InfoData& data);

    const std::shared_ptr<rt::MovieClip>& progressMc() const { return m_progressMc; }
    const std::shared_ptr<rt::MovieClip>& pointer() const { return m_pointer; }
    const std::shared_ptr<rt::DisplayObject>& lineAim() const { return m_lineAim; }
    const std::shared_ptr<rt::DisplayObject>& bar(int slot) const { return m_graph.at(size_t(slot)); }
    const std::shared_ptr<rt::TextField>& value(int slot) const { return m_value.at(size_t(slot)); }
    // The centre of the ring, in the graph's own space.
    QPointF ringCentre() const;

private:
    void drawRing(double percent);
    void drawBar(int slot, const QString& value, const QString& date, uint maxWeek);
    void drawPointer(double percent);

    std::shared_ptr<rt::MovieClip> m_progressMc;
    std::shared_ptr<rt::MovieClip> m_pointer;
    std::shared_ptr<rt::TextField> m_pointerTf;
    std::shared_ptr<rt::DisplayObject> m_pointerBg;
    std::shared_ptr<rt::TextField> m_aimTf;
    std::shared_ptr<rt::DisplayObject> m_lineAim;
    std::array<std::shared_ptr<rt::DisplayObject>, SLOTS> m_graph;
    std::array<std::shared_ptr<rt::DisplayObject>, SLOTS> m_mask;
    std::array<std::shared_ptr<rt::TextField>, SLOTS> m_value;
    std::array<std::shared_ptr<rt::TextField>, SLOTS> m_date;
};

} // namespace zel
