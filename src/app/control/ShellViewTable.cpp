/*
 * Builds the two sets of view makers the shell draws on, one for the phone form and one for the
 * desktop form, and hands out the set that fits the form ZelCtrl reports. compiledViews() fills a
 * set from the form it is given, then wraps some of the desktop makers so that their phone-drawn
 * views come out fitted. Both sets live in function statics and are handed out by reference. A
 * maker replaced through forTests() is therefore seen by every later views() call of that form,
 * until resetForTests() fills both sets again.
 */
#include "app/control/ShellViewTable.h"

#include "app/model/ZelCtrl.h"
#include "app/view/common/CoinGetPopupB.h"
#include "app/view/community/MemInfo.h"
#include "korvane7/data/JsonReader.h"

#include "app/consts/UrlList.h"
#include "app/view/common/ChoiceStudyTypePopup.h"
#include "app/view/common/CoinGetPopup.h"
#include "app/view/common/GnbMenu.h"
#include "app/view/common/LeftMenuDesktop.h"
#include "app/view/common/MessageBox.h"
#include "app/view/common/PhoneStandIn.h"
#include "app/view/common/PopupLevelUp.h"
#include "app/view/common/SettingPanel.h"
#include "app/view/shop/ShopDesktopWindow.h"
#include "app/view/shop/ZelShop.h"
#include "korvane7/viewComponent/Section.h"
#include "update/AirUpdator.h"

namespace zel {

namespace {

// A phone-drawn view made for the desktop shell: it stands in, scaled and centred.
template <class... Args>
std::function<ShellViews::View(Args...)> standingIn(std::function<ShellViews::View(Args...)> make, AppForm form) {
    // An empty maker must stay empty: wrapped in the lambda it would look filled, and calling it
    // would throw std::bad_function_call.
    if (!make) return make;
    // The form is captured by value because the maker outlives the call that built the set.
    return [make = std::move(make), form](Args... args) {
        auto view = make(args...);
        if (view) PhoneStandIn::fit(*view, form);
        return view;
    };
}

// One line per view the shell shows, added here when that view is built; a view that differs by form
// has a line in each form's branch.
ShellViews compiledViews(const AppForm& form) {
    ShellViews views;
    if (form.isMobile()) {
        views.newLeftMenu = [](uint code) { return std::make_shared<LeftMenu>(code); };
    } else {
        views.newLeftMenu = [](uint code) { return std::make_shared<LeftMenuDesktop>(code); };
        // Filled for the desktop only, so on the phone this entry stays empty and must be tested
        // before it is called.
        views.newGnbMenu = [] { return std::make_shared<GnbMenu>(); };
    }
    views.newLevelUp = [](uint stones, uint level, uint step) {
        auto popup = std::make_shared<PopupLevelUp>();
        popup->setData(stones, level, step);
        return popup;
    };
    views.newChoiceStudyType = [] { return std::make_shared<ChoiceStudyTypePopup>(); };
    views.newMemInfo = [](const korvane7::JsonReader& row) {
        auto card = std::make_shared<MemInfo>(false);
        card->setData(row);
        return card;
    };
    views.newCoinGetPopup = [](const QString& text) { return std::make_shared<CoinGetPopup>(text); };
    views.newCoinGetPopupB = [](const QString& text) { return std::make_shared<CoinGetPopupB>(text); };
    views.newSettingPanel = [] { return std::make_shared<SettingPanel>(); };
    views.settingBugSendOk = [](korvane7::Section& panel) {
        // A panel of another type, such as one a test put in, is passed over without effect.
        if (auto* setting = dynamic_cast<SettingPanel*>(&panel)) setting->bugSendOk();
    };
    views.newMessageBox = [](const QList<MessageData>& notes) {
        auto box = std::make_shared<MessageBox>();
        box->setMsgList(notes);
        return box;
    };
    views.newShop = [](const QString& page) { return std::make_shared<ZelShop>(page); };
    views.shopShowItem = [](korvane7::Section& shop, const std::any& items) {
        if (auto* zelShop = dynamic_cast<ZelShop*>(&shop)) zelShop->showItem(items);
    };
    views.shopPopup = [](korvane7::Section& shop, const QString& codeOrText) {
        if (auto* zelShop = dynamic_cast<ZelShop*>(&shop)) zelShop->makeShopPopup(codeOrText);
    };
    views.shopShowCoinInfo = [](korvane7::Section& shop, const std::any& coinInfo) {
        if (auto* zelShop = dynamic_cast<ZelShop*>(&shop)) zelShop->showCoininfo(coinInfo);
    };
    views.shopRefresh = [](korvane7::Section& shop) {
        if (auto* zelShop = dynamic_cast<ZelShop*>(&shop)) zelShop->refreshItemShop();
    };
    views.openShopWindow = [](const ShellViews::View& shop) { ShopDesktopWindow::openFor(shop); };
    views.closeShopWindow = [](const ShellViews::View& shop) { ShopDesktopWindow::closeFor(shop); };
    views.startDesktopUpdate = [](rt::DisplayObjectContainer& shell, const QString& versionText) {
        auto updator = std::make_shared<AirUpdator>();
        shell.addChild(updator);
        updator->updateAir(UrlList::ZEL_SITE + AirUpdator::PACKAGE_PAGE, AirUpdator::FILE_NAME, versionText);
    };
    // This has to come after the entries are filled, since standingIn() copies the maker it is
    // given; that copy also lets the result go back into the same entry without calling itself.
    // The left menu, the navigation bar and the shop are not wrapped, so they keep the size they
    // are made with.
    if (!form.isMobile()) {
        views.newLevelUp = standingIn(views.newLevelUp, form);
        views.newChoiceStudyType = standingIn(views.newChoiceStudyType, form);
        views.newMemInfo = standingIn(views.newMemInfo, form);
        views.newCoinGetPopup = standingIn(views.newCoinGetPopup, form);
        views.newCoinGetPopupB = standingIn(views.newCoinGetPopupB, form);
        views.newSettingPanel = standingIn(views.newSettingPanel, form);
        views.newMessageBox = standingIn(views.newMessageBox, form);
    }
    return views;
}

// The first call builds both sets, whichever form it asks for. The reference is to the stored set,
// not a copy, so writing through it changes what later callers get.
ShellViews& table(const AppForm& form) {
    static ShellViews phone = compiledViews(AppForm::phone());
    static ShellViews desktop = compiledViews(AppForm::desktop());
    return form.isMobile() ? phone : desktop;
}

ShellViews& table() {
    // The form is read anew on each call, so a reference kept across a change of form would still
    // point to the former set.
    return table(ZelCtrl::gi().form());
}

} // namespace

const ShellViews& ShellViewTable::views() {
    return table();
}

ShellViews& ShellViewTable::forTests() {
    return table();
}

void ShellViewTable::resetForTests() {
    // The sets are overwritten in place: references taken earlier stay valid but now show the
    // compiled-in makers.
    for (const AppForm& form : {AppForm::phone(), AppForm::desktop()}) table(form) = compiledViews(form);
}

} // namespace zel
