/*
 * Runs the phone statistics page: setData keeps the record and shows today's counts, and the today
 * and week buttons then switch between the record's two sets of counts without a new request. The
 * switch moves the graph through the slider and sets both caption clips to the matching frame. The
 * ranking and back buttons change nothing here; they dispatch an InfoView::EVENT for the screen to
 * act on.
 */
#include "app/view/info/StudyInfoPage.h"

#include "app/consts/InfoView.h"
#include "app/view/info/InfoGraph.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/viewControl/Slider.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

StudyInfoPage::StudyInfoPage() : SymbolView(NAME) {
    sectionName = NAME;
    // The graph stands where the symbol keeps its place, under the buttons.
    const auto spot = part(QStringLiteral("infoGraph"));
    m_graph = std::make_shared<InfoGraph>();
    m_graph->setName(QStringLiteral("infoGraph"));
    m_graph->setPosition(spot->x(), spot->y());
    // The graph takes the placeholder's index to keep its depth, so the index must be read before
    // the placeholder is removed.
    addChildAt(m_graph, getChildIndex(spot.get()));
    removeChild(spot.get());
    // The slider works on the graph's x only; the counts and captions stay where they are.
    m_slider = std::make_shared<korvane7::Slider>(m_graph, QStringLiteral("x"));

    m_todayBtn = part(QStringLiteral("todayBtn"));
    m_weekBtn = part(QStringLiteral("weekBtn"));
    m_rankingBtn = part(QStringLiteral("rankingBtn"));
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_dataTypeMc = part<rt::MovieClip>(QStringLiteral("dataTypeMc"));
    m_workInfoMc = part<rt::MovieClip>(QStringLiteral("workInfoMc"));
    m_shortTf = part<rt::TextField>(QStringLiteral("shortTf"));
    m_longTf = part<rt::TextField>(QStringLiteral("longTf"));
    m_masterTf = part<rt::TextField>(QStringLiteral("masterTf"));
    m_buttons = {m_todayBtn, m_weekBtn, m_rankingBtn, m_prevBtn};
    for (const auto& button : m_buttons) button->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &StudyInfoPage::onPress);
}

StudyInfoPage::~StudyInfoPage() = default;

// Leaves the slider and the caption frames alone; StudyInfo calls it on a newly built page, before
// either button can have been pressed.
void StudyInfoPage::setData(const InfoData& data) {
    if (isDisposed()) return;
    m_data = data;
    m_graph->setData(data);
    showCounts(data.cntShortToday, data.cntLongToday, data.cntMasterToday);
}

void StudyInfoPage::showCounts(int shortCnt, int longCnt, int masterCnt) {
    m_shortTf->setText(QString::number(shortCnt));
    m_longTf->setText(QString::number(longCnt));
    m_masterTf->setText(QString::number(masterCnt));
}

void StudyInfoPage::showToday() {
    m_slider->move(0);
    m_dataTypeMc->gotoAndStop(1);
    m_workInfoMc->gotoAndStop(1);
    showCounts(m_data.cntShortToday, m_data.cntLongToday, m_data.cntMasterToday);
}

// The counterpart of showToday: slider target, both frames (2 instead of 1) and counts must change
// together, or the captions would not match the numbers.
void StudyInfoPage::showDays() {
    m_slider->move(DAYS_X);
    m_dataTypeMc->gotoAndStop(2);
    m_workInfoMc->gotoAndStop(2);
    showCounts(m_data.cntShortWeek, m_data.cntLongWeek, m_data.cntMasterWeek);
}

void StudyInfoPage::report(const QString& eventName) {
    // Either event may tear the screen down inside the call.
    const auto self = sharedAs<StudyInfoPage>();
    korvane7::CustomEvent event(InfoView::EVENT, korvane7::CustomEventData(eventName));
    dispatchEvent(event);
}

void StudyInfoPage::onPress(rt::MouseEvent& event) {
    if (isDisposed()) return;
    // The current target is the button that was listened to, so one handler can serve all four by
    // comparing pointers.
    const auto* pressed = event.currentTarget();
    if (pressed == m_todayBtn.get()) showToday();
    else if (pressed == m_weekBtn.get()) showDays();
    else if (pressed == m_rankingBtn.get()) report(InfoView::EVENT_GO_RANKING);
    else if (pressed == m_prevBtn.get()) report(InfoView::EVENT_GO_PREV);
}

void StudyInfoPage::dispose() {
    if (isDisposed()) return;
    for (const auto& button : m_buttons) button->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &StudyInfoPage::onPress);
    m_buttons.clear();
    // The slider holds the graph, so it is disposed first. It is null from here on, and the
    // isDisposed check in onPress keeps a late press from reaching it.
    if (m_slider) m_slider->dispose();
    m_slider.reset();
    if (m_graph) m_graph->dispose();
    SymbolView::dispose();
}

} // namespace zel
