/*
 * Draws one InfoData record onto the numbered parts of a symbol. The constructor looks the parts
 * up, and setData then fills the ring, the bars, the aim line and the pointer in turn with the
 * sizes from layout(). Bars and aim line share one scale, fullBar for maxWeek, so they can be
 * compared by eye.
 */
#include "app/view/info/InfoGraph.h"

#include "app/model/ZelCtrl.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace zel {

// Asked anew at each use: the symbol is chosen at construction, the sizes while drawing, so
// isMobile must stay the same in between.
const InfoGraph::Layout& InfoGraph::layout() {
    static const Layout phone{QStringLiteral("InfoGraph"), 358, 29, 253};
    // The desktop's ring and days stand side by side, the bars at most 250 high.
    static const Layout desktop{QStringLiteral("InfoGraphDesktop"), 250, 20, 150};
    return ZelCtrl::gi().isMobile ? phone : desktop;
}

InfoGraph::InfoGraph() : SymbolView(layout().symbol) {
    m_progressMc = part<rt::MovieClip>(QStringLiteral("progressMc"));
    m_pointer = part<rt::MovieClip>(QStringLiteral("progressPerMc"));
    m_pointerTf = part<rt::TextField>(QStringLiteral("progressPerMc.tf"));
    m_pointerBg = part(QStringLiteral("progressPerMc.bg"));
    m_aimTf = part<rt::TextField>(QStringLiteral("aimTf"));
    m_lineAim = part(QStringLiteral("lineAim"));
    for (int i = 0; i < SLOTS; ++i) {
        const QString n = QString::number(i);
        m_graph[size_t(i)] = part(QStringLiteral("graph") + n);
        m_mask[size_t(i)] = part(QStringLiteral("gMask") + n);
        m_value[size_t(i)] = part<rt::TextField>(QStringLiteral("value") + n);
        m_date[size_t(i)] = part<rt::TextField>(QStringLiteral("date") + n);
    }
    m_pointerTf->setMouseEnabled(false);
    m_aimTf->setMouseEnabled(false);
    m_progressMc->gotoAndStop(1);
}

QPointF InfoGraph::ringCentre() const {
    return m_progressMc->getBounds(this).center();
}

void InfoGraph::setData(const InfoData& data) {
    if (isDisposed()) return;
    m_aimTf->setText(data.todayProgressAmt);
    drawRing(data.todayPercent);
    // A bar needs both a value and a date: 5 values with 7 dates draw 5 bars, and entries beyond
    // SLOTS are left out.
    const int days = int(std::min<qsizetype>(SLOTS, std::min(data.weekValue.size(), data.weekDate.size())));
    // This divides the bars and the aim line, so 0 is replaced by the daily line. If the maximum
    // is twice the daily line, the phone's marker rises 179, half of 358.
    const uint maxWeek = data.maxWeek > 0 ? data.maxWeek : ZelCtrl::DAILY_STUDY_LINE;
    for (int i = 0; i < days; ++i) drawBar(i, data.weekValue.at(i), data.weekDate.at(i), maxWeek);
    // The height a bar of exactly the daily line would have.
    m_lineAim->setY(m_lineAim->y() - layout().fullBar * ZelCtrl::DAILY_STUDY_LINE / maxWeek);
    drawPointer(data.todayPercent);
}

void InfoGraph::drawRing(double percent) {
    if (!(percent > 0)) return; // 0 (or an unreadable amount) leaves the empty ring
    const int frames = m_progressMc->totalFrames();
    // Rounded up so that a small share already shows: of 50 frames, 45 percent gives 22.5 and so
    // frame 23, while 120 percent gives 60 and is held at 50.
    const double frame = std::ceil(percent * frames / 100);
    m_progressMc->gotoAndStop(int(std::clamp(frame, 1.0, double(frames))));
}

void InfoGraph::drawBar(int slot, const QString& value, const QString& date, uint maxWeek) {
    const auto& bar = m_graph[size_t(slot)];
    const auto& art = m_mask[size_t(slot)];
    const auto& valueTf = m_value[size_t(slot)];
    valueTf->setText(value);
    valueTf->setMouseEnabled(false);
    art->setAlpha(1);
    bar->setAlpha(1);
    bool ok = false;
    double amount = value.toDouble(&ok);
    // Text that is no usable amount is drawn as 0, though the label shows it as it came.
    if (!ok || !std::isfinite(amount) || amount < 0) amount = 0;
    const Layout& at = layout();
    // On the phone with maxWeek 60, an amount of 30 gives 179; an amount of 3 gives 17.9 and is
    // raised to the minimum of 29.
    const double h = at.fullBar * amount / maxWeek;
    if (h < at.minBar) {
        bar->setHeight(at.minBar); // the label keeps the place the symbol gives it
    } else {
        bar->setHeight(std::min(h, at.fullBar));
        // Read after the height is set, because the label follows the bar's new top edge.
        valueTf->setY(bar->getBounds(this).top() + VALUE_GAP);
    }
    // The graph part is the mask; the gMask part is the art seen through it.
    art->setMask(bar);
    const auto& dateTf = m_date[size_t(slot)];
    dateTf->setText(date);
    dateTf->setMouseEnabled(false);
}

void InfoGraph::drawPointer(double percent) {
    m_pointerTf->setText(QString::number(qint64(percent)));
    // One percent is 3.6 degrees. Above 100 the pointer rests at the top, while its text still
    // tells the real figure.
    const double angle = percent > 100 || !(percent > 0) ? 0 : percent * 3.6;
    m_pointerBg->setRotation(angle);
    const QPointF centre = ringCentre();
    const double radians = qDegreesToRadians(angle);
    // The angle runs clockwise from the top, hence sine for x and minus cosine for y: at 25
    // percent the phone's pointer stands 253 to the right of the centre.
    m_pointer->setPosition(centre.x() + std::sin(radians) * layout().pointerRadius, centre.y() - std::cos(radians) * layout().pointerRadius);
}

} // namespace zel
