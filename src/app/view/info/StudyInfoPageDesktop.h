#pragma once

#include "app/model/vo/InfoData.h"
#include "app/view/kit/SymbolView.h"

namespace rt {
class TextField;
}

namespace zel {

class InfoGraph;

// The desktop statistics page (symbol "StudyInfoPageDesktop"): the member's name, today's date with
// the progress sentence after it on one line, today's and the week's short-term, long-term and
// mastered counts side by side, and the graph. It has no buttons of its own.
class StudyInfoPageDesktop : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("StudyInfoPage");
    static constexpr double DATE_PADDING = 10;
    static constexpr double PERCENT_GAP = 10;
    static constexpr double TAIL_GAP = 3;
    static constexpr quint32 NAME_TAIL_COLOUR = 0x000000;

    StudyInfoPageDesktop();
    ~StudyInfoPageDesktop() override;

    void setData(const InfoData& data);
    void dispose() override;

    const std::shared_ptr<InfoGraph>& infoGraph() const { return m_graph; }

    // "2026.01.05. MON /": the date of the run's clock and its weekday.
    static QString todayText();

private:
    std::shared_ptr<InfoGraph> m_graph;
    std::shared_ptr<rt::TextField> m_nickTf, m_todayDateTf, m_studyAmtFrontTf, m_studyAmtTf, m_studyAmtBackTf;
    std::shared_ptr<rt::TextField> m_shortTf, m_longTf, m_masterTf, m_weekShortTf, m_weekLongTf, m_weekMasterTf;
};

} // namespace zel
