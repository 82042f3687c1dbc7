#pragma once

#include "korvane7/data/JsonReader.h"
#include "app/view/kit/SymbolView.h"

#include <QList>
#include <any>
#include <memory>

namespace rt {
class Event;
class Sprite;
class TouchScroller;
}

namespace zel {

class RowNotice;

// The latest notices, one row each, under a touch scroller; a tap on a row opens or closes it in
// place and the rows below move with it. My page shows it at depth 2; the main menu shows it as an
// overlay (no title, the first notice open). Back reports to whichever screen holds it.
class Notice : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("Notice");
    using Rows = QList<korvane7::JsonReader>;

    explicit Notice(bool isOverlay = false);
    ~Notice() override;

    void setData(const Rows& rows);
    void dispose() override;

    bool isOverlay() const { return m_isOverlay; }
    const QList<std::shared_ptr<RowNotice>>& rows() const { return m_rows; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

private:
    void onPrev();
    void onRowChange(rt::Event& event);
    void layOut();

    bool m_isOverlay = false;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::Sprite> m_list;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    QList<std::shared_ptr<RowNotice>> m_rows;
};

} // namespace zel
