/*
 * Wires a navigation bar from one table that pairs each button with its caption, caption opacity
 * and action. The constructor walks the table and fills a lookup keyed by button, and a single
 * click handler finds the action there. Disposal empties both collections after unhooking the
 * buttons.
 */
#include "app/view/common/GnbMenu.h"

#include "app/control/MenuControl.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
struct BarEntry {
    const char* button;
    const char* caption;
    double captionAlpha;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    void (*go)();
};

const BarEntry ENTRIES[] = {
    {"frontBtn", "zelTf", GnbMenu::TITLE_ALPHA, [] { MenuControl::gi().goFront(); }},
    {"homepageBtn", "homepageTf", GnbMenu::CAPTION_ALPHA, [] { MenuControl::gi().goHome(); }},
    {"noticeBtn", "noticeTf", GnbMenu::CAPTION_ALPHA, [] { MenuControl::gi().goNotice(); }},
    {"logoutBtn", "logoutTf", GnbMenu::CAPTION_ALPHA, [] { MenuControl::gi().goLogout(); }},
};
} // namespace

GnbMenu::GnbMenu() : SymbolView(QStringLiteral("GnbMenu")) {
    setName(QStringLiteral("gnbMenu"));
    for (const BarEntry& entry : ENTRIES) {
        part<rt::TextField>(QString::fromLatin1(entry.caption))->setAlpha(entry.captionAlpha);
        auto button = part<rt::SimpleButton>(QString::fromLatin1(entry.button));
        button->addEventListener(rt::MouseEvent::CLICK, this, &GnbMenu::onClick);
        // The key is a raw pointer; m_buttons holds the shared ownership that keeps it valid.
        m_actions.insert(button.get(), entry.go);
        m_buttons.append(button);
    }
}

void GnbMenu::onClick(rt::MouseEvent& event) {
    if (isDisposed()) return;
    // The pointer is copied out before the call, so an action that disposes the bar cannot pull it
    // away. An unknown target yields null and does nothing.
    const auto go = m_actions.value(event.currentTargetAs<rt::DisplayObject>());
    if (go) go();
}

void GnbMenu::dispose() {
    if (isDisposed()) return;
    for (const auto& button : m_buttons) button->removeEventListener(rt::MouseEvent::CLICK, this, &GnbMenu::onClick);
    m_buttons.clear();
    m_actions.clear();
    SymbolView::dispose();
}

} // namespace zel
