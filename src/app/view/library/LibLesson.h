#pragma once

#include "app/model/vo/LibraryListData.h"
#include "app/view/library/LessonPage.h"

#include <memory>

namespace rt {
class Sprite;
class TouchScroller;
}

namespace zel {

// The library's third page on the phone: the lessons of a book in a touch-scrolled list, a tap
// (not the end of a drag) picking one. Long-term study starts at once over all long-term cards; a
// guest has no reset.
class LibLesson : public LessonPage {
public:
    static inline const QString NAME = QStringLiteral("LibLesson");
    // Rows stand at this x, this far apart.
    static constexpr double ROW_X = 43;
    static constexpr double ROW_HEIGHT = 146;

    LibLesson();
    ~LibLesson() override;

    void setData(const LibraryListData::Rows& rows);
    void dispose() override;

    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

protected:
    bool isPick() const override;
    void startLongStudy(const LessonRow& row) override;

private:
    std::shared_ptr<rt::Sprite> m_panel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
};

} // namespace zel
