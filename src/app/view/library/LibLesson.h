#pragma once

#include "app/model/vo/LibraryListData.h"
#include "app/view/vComponent/SymbolView.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class Event;
class MouseEvent;
class Sprite;
class TouchScroller;
}

namespace zel {

class RowLesson;
class SelectNewType;

// The library's third page: the lessons of a book with the member's figures, and a menu of three
// buttons for the selected lesson. Short-term study asks first how new words come (unless in easy
// mode) and is started through the library; long-term study starts at once over all long-term
// cards; reset goes to the library, which confirms it. A finished lesson dims the short-term
// button, a mastered one the long-term button; a guest has no reset.
class LibLesson : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("LibLesson");
    // Rows stand at this x, this far apart.
    static constexpr double ROW_X = 43;
    static constexpr double ROW_HEIGHT = 146;
    static constexpr double DIMMED_ALPHA = 0.5;

    LibLesson();
    ~LibLesson() override;

    void setData(const LibraryListData::Rows& rows);
    // Opens the new-word chooser on top of the page.
    void makeNewType();
    void dispose() override;

    const QList<std::shared_ptr<RowLesson>>& rows() const { return m_rows; }
    const std::shared_ptr<RowLesson>& selectedRow() const { return m_selectedRow; }
    const std::shared_ptr<SelectNewType>& chooser() const { return m_chooser; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

private:
    void onButton(rt::MouseEvent& event);
    void onRowOpen(rt::Event& event);
    void shortStudy();
    void longStudy();
    void startSelected();
    void closeChooser();
    void onChooserOk();
    void onChooserClose();
    void setActive(const std::shared_ptr<rt::DisplayObject>& button, bool active);

    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::DisplayObject> m_dStudyBtn;
    std::shared_ptr<rt::DisplayObject> m_lStudyBtn;
    std::shared_ptr<rt::DisplayObject> m_resetBtn;
    QList<std::shared_ptr<rt::DisplayObject>> m_listened;
    std::shared_ptr<rt::Sprite> m_panel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    QList<std::shared_ptr<RowLesson>> m_rows;
    std::shared_ptr<RowLesson> m_selectedRow;
    std::shared_ptr<SelectNewType> m_chooser;
    bool m_isPossibleLstudy = false;
};

} // namespace zel
