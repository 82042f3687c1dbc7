#include "app/view/common/LeftMenuDesktop.h"

#include "app/consts/ContentsType.h"
#include "app/control/MenuControl.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"

namespace zel {

namespace {
const QString SYMBOL = QStringLiteral("LeftMenuDesktop");
constexpr uint NEVER = ContentsType::NONE;
} // namespace

const QList<LeftMenuDesktop::Entry>& LeftMenuDesktop::entries() {
    static const QList<Entry> table = {
        {QStringLiteral("frontBtn"), [] { MenuControl::gi().goFront(); }, NEVER},
        {QStringLiteral("libraryBtn"), [] { MenuControl::gi().goLibrary(); }, ContentsType::LIBRARY},
        {QStringLiteral("infoBtn"), [] { MenuControl::gi().goInfo(); }, ContentsType::STUDYINFO},
        {QStringLiteral("rankBtn"), [] { MenuControl::gi().goRank(); }, ContentsType::RANK},
        {QStringLiteral("mypageBtn"), [] { MenuControl::gi().goMyPage(); }, ContentsType::MYPAGE},
        {QStringLiteral("communityBtn"), [] { MenuControl::gi().goCommunity(); }, ContentsType::COMMUNITY},
        {QStringLiteral("studyBtn"), [] { MenuControl::gi().goStudy(); }, NEVER},
    };
    return table;
}

LeftMenuDesktop::LeftMenuDesktop(uint code) : LeftMenu(code), SymbolPartsOf(*this, SYMBOL) {
    setName(QStringLiteral("leftMenu"));
    for (const Entry& entry : entries()) {
        auto button = part<rt::SimpleButton>(entry.button);
        button->addEventListener(rt::MouseEvent::CLICK, this, &LeftMenuDesktop::onClick);
        m_buttons.append({button, button->hitTestState(), &entry});
    }
    // The override cannot run from the base class constructor, so the first marking is done here,
    // once m_buttons is filled.
    fixMenu(code);
}

void LeftMenuDesktop::fixMenu(uint code) {
    LeftMenu::fixMenu(code);
    for (const Button& each : m_buttons) {
        if (each.entry->markedFor == NEVER) continue;
        const bool marked = each.entry->markedFor == code;
        // Face and mouse are set for marked and unmarked buttons alike, so the button marked
        // before gets its resting look and clicks back without the former code being remembered.
        each.button->setUpState(marked ? each.button->overState() : each.restingFace);
        each.button->setMouseEnabled(!marked);
    }
}

std::shared_ptr<rt::SimpleButton> LeftMenuDesktop::markedButton() const {
    for (const Button& each : m_buttons)
        if (each.entry->markedFor != NEVER && each.entry->markedFor == m_code) return each.button;
    return nullptr;
}

void LeftMenuDesktop::onClick(rt::MouseEvent& event) {
    if (isDisposed()) return;
    const auto* target = event.currentTargetAs<rt::DisplayObject>();
    // Found first, called after: the screen switch it starts may re-mark or dispose this menu.
    const Entry* clicked = nullptr;
    for (const Button& each : m_buttons)
        if (each.button.get() == target) clicked = each.entry;
    if (clicked) clicked->go();
}

void LeftMenuDesktop::dispose() {
    if (isDisposed()) return;
    for (const Button& each : m_buttons)
        each.button->removeEventListener(rt::MouseEvent::CLICK, this, &LeftMenuDesktop::onClick);
    m_buttons.clear();
    disposeParts();
    LeftMenu::dispose();
}

} // namespace zel
