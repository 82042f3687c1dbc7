/*
 * Shows the coin history as a gauge over a scrolling list of rows. The constructor finds the
 * drawing's parts, listens on the two buttons and sends the request; the answer's list goes to
 * makeRows, which builds a fresh panel of CoinInfoRow cells, hands it to the scroller and sets the
 * gauge from the list's first entry. Panel and rows live until the next list or dispose, while the
 * scroller is made once and reused. Closing disposes the window, after which a late list is
 * ignored.
 */
#include "app/view/shop/CoinInfo.h"

#include "app/ZelFacade.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ShopCMD.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/shop/CoinInfoRow.h"
#include "app/view/shop/ZelShop.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

#include <cmath>

namespace zel {

namespace {
// The same place in both forms: the shop is drawn on the phone stage either way.
const SettingTouchScroll::Viewport LIST{45, 508, 660, 660};
} // namespace

CoinInfo::CoinInfo() : SymbolView(NAME) {
    sectionName = NAME;
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_qBtn = part(QStringLiteral("qBtn"));
    m_gaugeMc = part(QStringLiteral("gaugeMc"));
    m_gaugePer = part(QStringLiteral("gaugePer"));
    m_gaugeTf = part<rt::TextField>(QStringLiteral("gaugePer.tf"));
    m_closeBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &CoinInfo::onClose);
    m_qBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &CoinInfo::onHelp);
    ZelFacade::gi().sendNotification(ShopCMD::GET_COIN_INFO);
}

CoinInfo::~CoinInfo() = default;

// Entry 0 is the rate, so rows start at 1: entry 1 becomes "row0" at y 0 on a shaded band, entry 2
// "row1" on a plain one. Each row is set below the one before by that row's own height.
void CoinInfo::makeRows(const QJsonArray& list) {
    if (isDisposed()) return;
    clearRows();
    m_panel = std::make_shared<rt::Sprite>();
    m_panel->setName(QStringLiteral("panel"));
    addChild(m_panel);
    double y = 0;
    for (qsizetype i = 1; i < list.size(); ++i) {
        auto row = std::make_shared<CoinInfoRow>();
        row->setData(list.at(i).toObject(), i % 2 == 1);
        row->setName(QStringLiteral("row%1").arg(i - 1));
        row->setY(y);
        m_panel->addChild(row);
        m_rows.append(row);
        y += row->height();
    }
    setScroll();
    setGauge(korvane7::JsonReader(list.at(0)).asNumberOr(0));
}

void CoinInfo::setScroll() {
    if (!m_scroller) {
        m_scroller = std::make_shared<rt::TouchScroller>();
        m_scroller->setName(QStringLiteral("scroller"));
    }
    // Runs on every rebuild, since clearRows has dropped the panel the kept scroller was working
    // on.
    SettingTouchScroll::setDefault(*m_scroller, m_panel, *this, LIST, LIST);
}

void CoinInfo::setGauge(double rate) {
    // A rate that is no number shows as 0; a negative one would mirror the bar out of its track.
    if (!std::isfinite(rate)) rate = 0;
    // A rate of 50 gives a width of 251.5 out of 503, so the bar is scaled to 0.5 and the
    // percentage sits 251.5 right of the bar's left end. The text is rounded down: 72.8 reads
    // "72%".
    const double width = std::max(0.0, rate / 100 * GAUGE_WIDTH);
    m_gaugeMc->setScaleX(width / GAUGE_WIDTH);
    m_gaugePer->setX(m_gaugeMc->x() + width);
    m_gaugeTf->setText(QString::number(std::floor(rate), 'f', 0) + QLatin1Char('%'));
}

double CoinInfo::gaugeWidth() const {
    return m_gaugeMc->scaleX() * GAUGE_WIDTH;
}

// Also runs before the first list, when there is no panel yet, hence the null check.
void CoinInfo::clearRows() {
    for (const auto& row : m_rows) row->dispose();
    m_rows.clear();
    if (m_panel && m_panel->parent()) m_panel->parent()->removeChild(m_panel);
    m_panel.reset();
}

void CoinInfo::onHelp() {
    korvane7::CustomEvent event(ZelShop::EVENT_POPUP, PopupMsg::Q_COININFO);
    dispatchEvent(event);
}

void CoinInfo::onClose() {
    dispose();
}

void CoinInfo::dispose() {
    if (isDisposed()) return;
    m_closeBtn->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &CoinInfo::onClose);
    m_qBtn->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &CoinInfo::onHelp);
    clearRows();
    if (m_scroller && m_scroller->parent()) m_scroller->parent()->removeChild(m_scroller);
    m_scroller.reset();
    SymbolView::dispose();
}

} // namespace zel
