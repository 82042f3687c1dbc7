#pragma once

#include "korvane7/data/JsonReader.h"
#include "app/view/kit/SymbolView.h"

#include <QList>
#include <memory>

namespace rt {
class Event;
class Sprite;
class TextField;
class TouchScroller;
}

namespace zel {

class RowMasterLesson;

// The lessons that hold mastered words, with their total, under a touch scroller. A lesson's first
// tap asks for its words; they unfold under it and later taps fold and unfold them. A reply does
// not name its lesson, so one lesson at a time may wait for words: taps that would ask for
// another lesson's words meanwhile are ignored.
class MasterCardPage : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("MasterCardList");
    using Rows = QList<korvane7::JsonReader>;
    static constexpr double STAGE_HEIGHT = 1334;

    MasterCardPage();
    ~MasterCardPage() override;

    void setList(const Rows& rows);
    void setView(const Rows& rows);
    void dispose() override;

    const QList<std::shared_ptr<RowMasterLesson>>& rows() const { return m_rows; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }
    int total() const { return m_total; }

private:
    void onPrev();
    void onRowClick(rt::Event& event);
    void onRowChange();
    void layOut();
    void setUpScroller();

    std::shared_ptr<rt::TextField> m_totalCntTf;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::Sprite> m_list;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    QList<std::shared_ptr<RowMasterLesson>> m_rows;
    int m_total = 0;
};

} // namespace zel
