/*
 * Fills the desktop statistics page in one pass, with no listeners and no state beyond its parts.
 * Besides writing texts, setData lays out the date and the progress sentence by measured text
 * widths, so its order matters: a field's text must be set before its width is used to place the
 * next one.
 */
#include "app/view/info/StudyInfoPageDesktop.h"

#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/view/info/InfoGraph.h"
#include "korvane7/data/DateCode.h"
#include "runtime/display/TextField.h"

#include <cmath>

namespace zel {

StudyInfoPageDesktop::StudyInfoPageDesktop() : SymbolView(QStringLiteral("StudyInfoPageDesktop")) {
    // The section name is "StudyInfoPage", the same as the phone page's, while the symbol drawn is
    // "StudyInfoPageDesktop".
    sectionName = NAME;
    m_nickTf = part<rt::TextField>("nickTf");
    m_todayDateTf = part<rt::TextField>("todayDateTf");
    m_studyAmtFrontTf = part<rt::TextField>("studyAmtFrontTf");
    m_studyAmtTf = part<rt::TextField>("studyAmtTf");
    m_studyAmtBackTf = part<rt::TextField>("studyAmtBackTf");
    m_shortTf = part<rt::TextField>("shortTf");
    m_longTf = part<rt::TextField>("longTf");
    m_masterTf = part<rt::TextField>("masterTf");
    m_weekShortTf = part<rt::TextField>("weekShortTf");
    m_weekLongTf = part<rt::TextField>("weekLongTf");
    m_weekMasterTf = part<rt::TextField>("weekMasterTf");

    const auto spot = part("infoGraph");
    m_graph = std::make_shared<InfoGraph>();
    m_graph->setName(QStringLiteral("infoGraph"));
    m_graph->setPosition(spot->x(), spot->y());
    // As the index comes from the placeholder, the graph goes in before the placeholder is taken
    // out.
    addChildAt(m_graph, getChildIndex(spot.get()));
    removeChild(spot);
}

StudyInfoPageDesktop::~StudyInfoPageDesktop() = default;

QString StudyInfoPageDesktop::todayText() {
    const int weekday = korvane7::DateCode::getPiece(korvane7::DateCode::WEEKDAY).toInt();
    return korvane7::DateCode::getDateInfoType2(korvane7::DateCode::makeTime()) + QStringLiteral(". ") +
           korvane7::DateCode::getDayOfWeek(0, weekday) + QStringLiteral(" /");
}

void StudyInfoPageDesktop::setData(const InfoData& data) {
    if (isDisposed()) return;
    const QString name = ZelCtrl::gi().memName + QStringLiteral(" 님");
    m_nickTf->setText(name);
    // Colours just the last character, the suffix: "Kim 님" has size 5, so the range is 4 to 5.
    TfAsister::setColorBetween(*m_nickTf, NAME_TAIL_COLOUR, int(name.size()) - 1, int(name.size()));

    // NaN or infinity is shown as 0%, since converting either to an integer is undefined. The
    // conversion drops the fraction: 66.7 gives "66%".
    const double percent = std::isfinite(data.todayPercent) ? data.todayPercent : 0;
    m_studyAmtTf->setText(QString::number(qint64(percent)) + QStringLiteral("%"));
    m_graph->setData(data);

    // The date, then the sentence around today's percent, on one line.
    m_todayDateTf->setText(todayText());
    // With the date at x 40 and 150 wide, its field becomes 160 and the front text starts at 200;
    // if that is 80 wide the percent stands at 290, and a percent 30 wide puts the tail at 323.
    m_todayDateTf->setWidth(m_todayDateTf->textWidth() + DATE_PADDING);
    m_studyAmtFrontTf->setX(m_todayDateTf->x() + m_todayDateTf->width());
    m_studyAmtTf->setX(m_studyAmtFrontTf->x() + m_studyAmtFrontTf->textWidth() + PERCENT_GAP);
    m_studyAmtBackTf->setX(m_studyAmtTf->x() + m_studyAmtTf->textWidth() + TAIL_GAP);

    const std::pair<rt::TextField*, int> counts[] = {
        {m_shortTf.get(), data.cntShortToday},    {m_longTf.get(), data.cntLongToday},
        {m_masterTf.get(), data.cntMasterToday},  {m_weekShortTf.get(), data.cntShortWeek},
        {m_weekLongTf.get(), data.cntLongWeek},   {m_weekMasterTf.get(), data.cntMasterWeek},
    };
    for (const auto& [field, count] : counts) field->setText(QString::number(count));
}

void StudyInfoPageDesktop::dispose() {
    if (isDisposed()) return;
    // The graph is disposed but not reset, so infoGraph() still returns it afterwards.
    if (m_graph) m_graph->dispose();
    SymbolView::dispose();
}

} // namespace zel
