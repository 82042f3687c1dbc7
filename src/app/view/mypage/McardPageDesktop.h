#pragma once

#include "app/view/kit/SymbolView.h"
#include "korvane7/data/JsonReader.h"

#include <QList>
#include <memory>

namespace rt {
class Event;
class TextField;
}

namespace zel {

class RowMLessonDesktop;
class ScrollPane;

// The desktop list of the lessons that hold mastered words, laid over my page's main panel: one row
// per lesson, the total over all lessons, the words of a lesson unfolded under its row. It scrolls
// by the wheel and its bar in steps of one line, down to as many steps as there are rows and
// unfolded words; with fewer than five lessons the wheel does nothing. The close button disposes it.
class McardPageDesktop : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("MasterCardList");
    using Rows = QList<korvane7::JsonReader>;
    // One wheel step moves the rows by a line.
    static constexpr double LINE_HEIGHT = 45;
    static constexpr double ROW_X = 493;
    static constexpr double FIRST_ROW_Y = 224;
    static constexpr double BAR_X = 1099;
    static constexpr double BAR_Y = 224;
    static constexpr double BAR_TRACK = 450;
    static constexpr int WHEEL_MIN_ROWS = 5;

    McardPageDesktop();
    ~McardPageDesktop() override;

    void setList(const Rows& rows);
    // The words of the lesson that waits for them.
    void setView(const Rows& words);
    void scrollEH(int delta);
    void dispose() override;

    const QList<std::shared_ptr<RowMLessonDesktop>>& rowBundle() const { return m_rowBundle; }
    const std::shared_ptr<ScrollPane>& pane() const { return m_pane; }
    // Word lines unfolded, counted for scrolling.
    int subLen() const { return m_subLen; }

private:
    void onClose();
    void onRowComplete(rt::Event& event);
    void onRowChange();
    void layOut();

    std::shared_ptr<rt::TextField> m_totalCntTf;
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<ScrollPane> m_pane;
    QList<std::shared_ptr<RowMLessonDesktop>> m_rowBundle;
    int m_subLen = 0;
};

} // namespace zel
