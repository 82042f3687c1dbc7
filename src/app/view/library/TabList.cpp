/*
 * Puts live tabs in the place of three drawn ones, focuses the tab of the given code and reports a
 * click on another one with that tab's code. The focus does not move here: the list only stops
 * listening after the report.
 */
#include "app/view/library/TabList.h"

#include "app/consts/LibraryView.h"
#include "app/view/library/Tab.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

TabList::TabList(const QString& code) : SymbolView(QStringLiteral("TabList")) {
    const QString codes[TABS] = {LibraryView::CATE_2_1, LibraryView::CATE_2_2, LibraryView::CATE_2_3};
    for (int i = 0; i < TABS; ++i) {
        const QString name = QStringLiteral("tab") + QString::number(i + 1);
        // The drawing marks where each tab stands; the tab itself is built in its place.
        const auto place = part(name);
        auto tab = std::make_shared<Tab>();
        tab->setName(name);
        tab->setPosition(place->x(), place->y());
        // The index is read while the place is still a child, so the tab takes over its depth;
        // removing the place first would lose it.
        addChildAt(tab, getChildIndex(place.get()));
        removeChild(place);
        tab->setCode(codes[i]);
        tab->setFocus(codes[i] == code);
        m_tabs[i] = tab;
    }
    listen(true);
}

TabList::~TabList() = default;

void TabList::listen(bool on) {
    // Keeps the listeners from being added or removed twice, so dispose() may call this after a
    // click has already turned them off.
    if (m_listening == on) return;
    m_listening = on;
    for (const auto& tab : m_tabs) {
        if (on)
            tab->addEventListener(rt::MouseEvent::CLICK, this, &TabList::onClick);
        else
            tab->removeEventListener(rt::MouseEvent::CLICK, this, &TabList::onClick);
    }
}

void TabList::onClick(rt::MouseEvent& event) {
    for (const auto& tab : m_tabs) {
        if (event.currentTarget() != tab.get() || tab->isFocused()) continue;
        // Turned off before the dispatch, so the clicks are already dead while the report is
        // handled.
        listen(false);
        korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT,
                                     korvane7::CustomEventData(LibraryView::EVENT_SELECT_SUB_CATE, tab->code()));
        dispatchEvent(report);
        return;
    }
}

void TabList::dispose() {
    if (isDisposed()) return;
    listen(false);
    for (const auto& tab : m_tabs)
        if (tab) tab->dispose();
    SymbolView::dispose();
}

} // namespace zel
