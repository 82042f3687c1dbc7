#pragma once

#include "runtime/display/StageWindow.h"

#include <QPointer>
#include <memory>

namespace korvane7 {
class Section;
}

namespace zel {

// The desktop shop's native window: framed, resizable, at the screen's top-left, sized to the shop
// times appHei / 1334 with the shop scaled by the same factor, on a stage of its own that neither
// scales nor centres it when the window is resized. The shop goes onto that stage whenever the
// window becomes active; closing the window disposes the shop (which redraws the avatar).
class ShopDesktopWindow : public rt::StageWindow {
public:
    static inline const QString TITLE = QStringLiteral("Zelvarin 코인 상점");

    // A window for `shop`; the window opened before for another shop closes first.
    static void openFor(const std::shared_ptr<korvane7::Section>& shop);
    // Closes the window of `shop`, if it still shows it.
    static void closeFor(const std::shared_ptr<korvane7::Section>& shop);
    // The window on show, or null.
    static ShopDesktopWindow* current();

    const std::shared_ptr<korvane7::Section>& shop() const { return m_shop; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit ShopDesktopWindow(std::shared_ptr<korvane7::Section> shop);
    void putShopOnStage();
    bool isShopGone() const;

    std::shared_ptr<korvane7::Section> m_shop;
    static inline QPointer<ShopDesktopWindow> s_current;
};

} // namespace zel
