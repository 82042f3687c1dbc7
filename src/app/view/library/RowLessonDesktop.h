#pragma once

#include "app/view/library/LessonRow.h"

#include <memory>

namespace zel {

class HoverMark;

// One lesson of the desktop lesson list (symbol "RowLessonDesktop"): the name (set smaller when it
// is too long for its field) and the word count in their drawn places, with two headings, and an
// over look under the pointer.
class RowLessonDesktop : public LessonRow {
public:
    static constexpr double BAR_FULL = 300;
    static constexpr double BAR_MASTER_FULL = 219;

    RowLessonDesktop();
    ~RowLessonDesktop() override;

    void dispose() override;

protected:
    void showName(const QString& name, const QString& count) override;

private:
    std::unique_ptr<HoverMark> m_hover;
};

} // namespace zel
