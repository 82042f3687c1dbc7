#pragma once

#include "app/model/RankProxy.h"
#include "app/view/kit/SymbolView.h"

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

class RowRank;
class ScrollPane;

// The desktop ranking page (symbol "RankPageDesktop"): the total, today and weekly tabs with the
// service's captions, the my-rank button, and the rows of the list on show, 72 px apart under the
// page's mask, moved 71 px a step by the wheel and by the scroll bar. The medal marks the top three
// of a list from the top. Each new list starts from its first row with the bar at the top.
class RankPageDesktop : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("RankinfoPage");
    enum Tab { TAB_TOTAL = 0, TAB_TODAY = 1, TAB_WEEKLY = 2 };
    static constexpr double ROW_X = 491;
    static constexpr double ROW_Y = 303;
    static constexpr double ROW_SPACING = 72;
    static constexpr double LINE_HEIGHT = 71;
    static constexpr double MEDAL_X = 504;
    static constexpr double MEDAL_Y = 305;
    static constexpr double BAR_X = 1050;
    static constexpr double BAR_Y = 309;
    static constexpr double BAR_TRACK = 420;

    RankPageDesktop();
    ~RankPageDesktop() override;

    void setData(const RankProxy::Rows& rows);
    void scrollEH(int delta);
    void dispose() override;

    Tab tab() const { return m_tab; }
    bool isMyRank() const { return m_isMyRank; }
    const QList<std::shared_ptr<RowRank>>& rows() const { return m_rows; }
    const std::shared_ptr<ScrollPane>& pane() const { return m_pane; }

private:
    void choose(Tab tab);
    void onTotal();
    void onToday();
    void onWeekly();
    void onMyRank();
    void listen(bool on);
    void report(const QString& eventName);

    std::shared_ptr<rt::TextField> m_topMentTf;
    std::shared_ptr<rt::MovieClip> m_tabTotal, m_tabToday, m_tabWeekly;
    std::shared_ptr<rt::DisplayObject> m_myRankBtn, m_medalMc, m_maskMc;
    std::shared_ptr<ScrollPane> m_pane;
    QList<std::shared_ptr<RowRank>> m_rows;
    Tab m_tab = TAB_TODAY;
    bool m_isMyRank = false;
};

} // namespace zel
