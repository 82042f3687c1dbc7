#pragma once

#include "app/model/vo/LibraryListData.h"
#include "app/view/kit/SymbolView.h"

namespace rt {
class MouseEvent;
class MovieClip;
}

namespace zel {

class Book;
class RowBook;
class ScrollPane;
class TabList;

// The desktop library's book page (symbol "LibBookListDesktop") for one category or sub-category
// code: the title picture of the code, book tiles three a row with coming-soon fillers up to six, the
// middle-school tabs for "4", "5" and "6", a back button, and the wheel and scroll bar.
class LibBookListDesktop : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("LibBookList");
    static constexpr int FILL_TO = 6;
    static constexpr double LINE_HEIGHT = 119;
    static constexpr double COLUMN_SPACING = 234;
    static constexpr double LAST_COLUMN_X = 1000;
    static constexpr double BAR_X = 1204;
    static constexpr double BAR_Y = 239;
    static constexpr double BAR_TRACK = 505;

    explicit LibBookListDesktop(const QString& code);
    ~LibBookListDesktop() override;

    void setData(const LibraryListData::Rows& rows);
    void scrollEH(int delta);
    void dispose() override;

    const QList<std::shared_ptr<Book>>& bookList() const { return m_bookList; }
    const std::shared_ptr<TabList>& tabList() const { return m_tabList; }
    const std::shared_ptr<ScrollPane>& pane() const { return m_pane; }
    static bool isMiddleSchool(const QString& code);

private:
    void onPrev();
    void onBook(rt::MouseEvent& event);

    QString m_code;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<TabList> m_tabList;
    std::shared_ptr<ScrollPane> m_pane;
    QList<std::shared_ptr<Book>> m_bookList;
    QList<std::shared_ptr<RowBook>> m_books; // the book tiles, heard for their clicks
    double m_initX = 0, m_initY = 0, m_spaceY = 0;
    bool m_prevHeard = false;
};

} // namespace zel
