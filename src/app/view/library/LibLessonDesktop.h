#pragma once

#include "app/model/vo/LibraryListData.h"
#include "app/view/library/LessonPage.h"

namespace rt {
class TextField;
}

namespace zel {

class ScrollPane;

// The desktop library's lesson page (symbol "LibLessonDesktop"): the lessons of one book as rows
// 97 px apart, titled with the book's name, moved 92 px a step by the wheel and by the scroll bar.
// Long-term study goes through the library (which asks first whether it is ready); an institution's
// member has no reset.
class LibLessonDesktop : public LessonPage {
public:
    static inline const QString NAME = QStringLiteral("LibLesson");
    static constexpr double LINE_HEIGHT = 92;
    static constexpr double ROW_X = 416;
    static constexpr double ROW_Y = 216;
    static constexpr double ROW_SPACING = 97;
    static constexpr double BAR_X = 1177;
    static constexpr double BAR_Y = 200;
    static constexpr double BAR_TRACK = 580;

    LibLessonDesktop();
    ~LibLessonDesktop() override;

    void setData(const LibraryListData::Rows& rows);
    void setTitle(const QString& name);
    void scrollEH(int delta);
    void dispose() override;

    const std::shared_ptr<ScrollPane>& pane() const { return m_pane; }

protected:
    void startLongStudy(const LessonRow& row) override;
    void placeChooser(SelectNewType& chooser) override;

private:
    std::shared_ptr<rt::TextField> m_titleTf;
    std::shared_ptr<ScrollPane> m_pane;
};

} // namespace zel
