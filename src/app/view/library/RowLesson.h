#pragma once

#include "app/view/library/LessonRow.h"

namespace zel {

// One lesson of the phone lesson list: the name as wide as its text, then the depth icon and the word
// count after it. A tap dispatches EVENT_OPEN (not bubbling); the page then opens this row's menu
// (the row's highlight).
class RowLesson : public LessonRow {
public:
    // The bars' widths at 100.
    static constexpr double BAR_FULL = 370;
    static constexpr double BAR_MASTER_FULL = 220;
    // The name field is this much wider than its text; the icon and the count follow at this gap.
    static constexpr double NAME_PAD = 15;
    static constexpr double GAP = 11;

    RowLesson();

    void openMenu() { select(); }
    bool isMenuOpen() const { return isSelected(); }

protected:
    void showName(const QString& name, const QString& count) override;

private:
    std::shared_ptr<rt::DisplayObject> m_depthIcon;
};

} // namespace zel
