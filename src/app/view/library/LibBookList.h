#pragma once

#include "app/model/vo/LibraryListData.h"
#include "app/view/kit/SymbolView.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class MouseEvent;
class Sprite;
class TouchScroller;
}

namespace zel {

class RowBook;

// The library's second page: the books of a sub-category as a two-column grid of coloured rows
// under a fixed header with the back button. A tap on a book (not the end of a drag) reports its
// title and then its code; the library asks for its lessons.
class LibBookList : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("LibBookList");
    // The grid: the two columns, the height of a pair.
    static constexpr double COLUMN_LEFT_X = 30;
    static constexpr double COLUMN_RIGHT_X = 374;
    static constexpr double PAIR_HEIGHT = 282;

    LibBookList();
    ~LibBookList() override;

    void setData(const LibraryListData::Rows& rows);
    void dispose() override;

    const QList<std::shared_ptr<RowBook>>& rows() const { return m_rows; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

private:
    void onPrev();
    void onRow(rt::MouseEvent& event);

    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::Sprite> m_panel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    QList<std::shared_ptr<RowBook>> m_rows;
    bool m_prevListening = false;
};

} // namespace zel
