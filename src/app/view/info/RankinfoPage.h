#pragma once

#include "app/view/kit/SymbolView.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

#include <QList>
#include <memory>

namespace rt {
class MouseEvent;
class MovieClip;
class Sprite;
class TextField;
class TouchScroller;
}

namespace zel {

class RowRank;

// The ranking page: the day's and the week's lists, each from the top (with the medals) or around
// the member (the own row marked). Tabs and buttons act on press and only ask; every list that
// arrives builds new rows in a new panel, on one scroller that starts each list at its top.
class RankinfoPage : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("RankinfoPage");
    static constexpr double TITLE_PAD = 10;
    static constexpr double NOTICE_GAP = 70;
    static constexpr double STAGE_WIDTH = 750;

    RankinfoPage();
    ~RankinfoPage() override;

    void setData(const QList<korvane7::JsonReader>& rows);
    void dispose() override;

    bool isTodayRank() const { return m_isTodayRank; }
    bool isMyRank() const { return m_isMyRank; }
    const QList<std::shared_ptr<RowRank>>& rowArr() const { return m_rowArr; }
    const std::shared_ptr<rt::Sprite>& rowPanel() const { return m_rowPanel; }
    const std::shared_ptr<rt::DisplayObject>& medal() const { return m_medalMc; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

private:
    void onPress(rt::MouseEvent& event);
    void setTitle(const QString& title);
    void selectTab(bool today);
    void report(const QString& eventName);
    void disposeRows();

    std::shared_ptr<rt::MovieClip> m_tabToday;
    std::shared_ptr<rt::MovieClip> m_tabWeakly;
    std::shared_ptr<rt::TextField> m_mentTf;
    std::shared_ptr<rt::DisplayObject> m_totalRankNotice;
    std::shared_ptr<rt::DisplayObject> m_myRankBtn;
    std::shared_ptr<rt::DisplayObject> m_infoBtn;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::DisplayObject> m_medalMc;
    QList<std::shared_ptr<rt::DisplayObject>> m_heard;
    korvane7::BtnMotionBundle m_motion;
    std::shared_ptr<rt::Sprite> m_rowPanel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    QList<std::shared_ptr<RowRank>> m_rowArr;
    bool m_isTodayRank = true;
    bool m_isMyRank = false;
};

} // namespace zel
