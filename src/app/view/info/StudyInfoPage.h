#pragma once

#include "app/model/vo/InfoData.h"
#include "app/view/kit/SymbolView.h"

#include <memory>

namespace korvane7 {
class Slider;
}
namespace rt {
class MouseEvent;
class MovieClip;
class TextField;
}

namespace zel {

class InfoGraph;

// The statistics page: the graph, slid sideways between the today view and the days view, with the
// short-term, long-term and mastered counts of today or of the whole span; a button to the ranking
// lists and one back to the main menu. The buttons act on press.
class StudyInfoPage : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("StudyInfoPage");
    static constexpr double DAYS_X = -750;

    StudyInfoPage();
    ~StudyInfoPage() override;

    void setData(const InfoData& data);
    void dispose() override;

    const std::shared_ptr<InfoGraph>& infoGraph() const { return m_graph; }
    const InfoData& data() const { return m_data; }

private:
    void onPress(rt::MouseEvent& event);
    void showToday();
    void showDays();
    void showCounts(int shortCnt, int longCnt, int masterCnt);
    void report(const QString& eventName);

    std::shared_ptr<InfoGraph> m_graph;
    std::shared_ptr<korvane7::Slider> m_slider;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    std::shared_ptr<rt::DisplayObject> m_todayBtn;
    std::shared_ptr<rt::DisplayObject> m_weekBtn;
    std::shared_ptr<rt::DisplayObject> m_rankingBtn;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::MovieClip> m_dataTypeMc;
    std::shared_ptr<rt::MovieClip> m_workInfoMc;
    std::shared_ptr<rt::TextField> m_shortTf;
    std::shared_ptr<rt::TextField> m_longTf;
    std::shared_ptr<rt::TextField> m_masterTf;
    InfoData m_data;
};

} // namespace zel
