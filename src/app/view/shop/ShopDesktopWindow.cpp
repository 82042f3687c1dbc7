/*
 * Hosts one shop section in a native window and ties their lifetimes together. openFor closes the
 * window on show before it makes the next one, and s_current tracks the window in between. Closing
 * runs through closeEvent, which disposes the shop unless it is already gone.
 */
#include "app/view/shop/ShopDesktopWindow.h"

#include "app/model/ZelCtrl.h"
#include "app/view/shop/ZelShop.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/display/Stage.h"

#include <QCloseEvent>
#include <cmath>

namespace zel {

namespace {
constexpr double DRAWN_HEIGHT = 1334;

double scaleFactor() {
    const double height = ZelCtrl::gi().appHei;
    // An appHei of 667 gives 0.5; zero or less keeps the drawn size.
    return height > 0 ? height / DRAWN_HEIGHT : 1;
}

rt::StagePtr shopStage() {
    auto stage = std::make_shared<rt::Stage>();
    stage->setScaleMode(rt::Stage::ScaleMode::NoScale);
    return stage;
}
} // namespace

ShopDesktopWindow::ShopDesktopWindow(std::shared_ptr<korvane7::Section> shop)
    : rt::StageWindow(shopStage(), Form::Desktop), m_shop(std::move(shop)) {
    // Qt deletes the window after it closes, so nobody owns the pointer made in openFor and
    // s_current is a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window);
    setWindowTitle(TITLE);
    const double f = scaleFactor();
    m_shop->setScaleX(f);
    m_shop->setScaleY(f);
    resize(int(std::lround(rt::Stage::DEFAULT_WIDTH * f)), int(std::lround(DRAWN_HEIGHT * f)));
    move(0, 0);
    putShopOnStage();
}

void ShopDesktopWindow::openFor(const std::shared_ptr<korvane7::Section>& shop) {
    if (!shop) return;
    if (s_current) s_current->close();
    auto* window = new ShopDesktopWindow(shop);
    s_current = window;
    window->show();
    window->activateWindow();
}

void ShopDesktopWindow::closeFor(const std::shared_ptr<korvane7::Section>& shop) {
    // The comparison keeps a late call for an earlier shop from closing its successor's window.
    if (s_current && s_current->m_shop == shop) s_current->close();
}

ShopDesktopWindow* ShopDesktopWindow::current() {
    return s_current.data();
}

bool ShopDesktopWindow::isShopGone() const {
    const auto* zelShop = dynamic_cast<const ZelShop*>(m_shop.get());
    // A section that is not a ZelShop counts as present for as long as the pointer is held.
    return !m_shop || (zelShop && zelShop->isDisposed());
}

void ShopDesktopWindow::putShopOnStage() {
    if (!isShopGone()) stage()->addChild(m_shop);
}

bool ShopDesktopWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) putShopOnStage();
    return rt::StageWindow::event(event);
}

void ShopDesktopWindow::closeEvent(QCloseEvent* event) {
    // Cleared before the shop is disposed, so a closeFor made during dispose finds no window to
    // close again.
    if (s_current == this) s_current = nullptr;
    if (!isShopGone()) m_shop->dispose();
    m_shop.reset();
    rt::StageWindow::closeEvent(event);
}

} // namespace zel
