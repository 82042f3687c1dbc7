#pragma once

#include "korvane7/data/JsonReader.h"

#include <QList>
#include <QString>
#include <any>
#include <functional>
#include <memory>

namespace korvane7 {
class Section;
}
namespace rt {
class DisplayObjectContainer;
}

namespace zel {

class LeftMenu;
class MessageData;

// The views other parts of the app build for the shell, one entry each: the shell owns the layers,
// the stacking, the listeners and the clean-up (ShellSlot); an entry only makes (or feeds) one view.
// An entry left empty leaves its request without effect (the shell logs it), so the shell runs
// before every view exists. The entries are compiled in (ShellViewTable.cpp), one set per form: a
// view that differs by form fills its entry in each form's set, and the shell never asks the form.
struct ShellViews {
    using View = std::shared_ptr<korvane7::Section>;

    // Settings panel: dispatches a bubbling "close" when it closes; told when a card error report
    // was posted.
    std::function<View()> newSettingPanel;
    std::function<void(korvane7::Section& panel)> settingBugSendOk;
    // Level-up popup, given the stone count, level number and stone step; dispatches "complete".
    std::function<View(uint stoneCnt, uint levelNo, uint stoneStep)> newLevelUp;
    // Study-type choice: dispatches "EVENT_DISPOSE"; its dispose starts the chosen study.
    std::function<View()> newChoiceStudyType;
    // Earned-coin popups (the coins as text; for B the coins, "_" and the achievement value).
    std::function<View(const QString& text)> newCoinGetPopup;
    std::function<View(const QString& text)> newCoinGetPopupB;
    // Notes box, already given its list.
    std::function<View(const QList<MessageData>& notes)> newMessageBox;
    // Another member's card (the form used outside the community), given its reply row.
    std::function<View(const korvane7::JsonReader& row)> newMemInfo;
    // The coin shop for a page name ("" opens the item shop) and the data the shell hands it.
    std::function<View(const QString& page)> newShop;
    std::function<void(korvane7::Section& shop, const std::any& items)> shopShowItem;
    std::function<void(korvane7::Section& shop, const QString& codeOrText)> shopPopup;
    std::function<void(korvane7::Section& shop, const std::any& coinInfo)> shopShowCoinInfo;
    std::function<void(korvane7::Section& shop)> shopRefresh;
    // Desktop form: the shop's own native window (shown / closed with the shop view).
    std::function<void(const View& shop)> openShopWindow;
    std::function<void(const View& shop)> closeShopWindow;
    // The left menu of a screen code, in the form's look.
    std::function<std::shared_ptr<LeftMenu>(uint code)> newLeftMenu;
    // Desktop form: the global navigation bar.
    std::function<View()> newGnbMenu;
    // Desktop platform: the self-update (it knows its installer page and file; the shell gives it
    // itself, to lay its questions on, and the version text, 2.1.0.3 -> "2.103").
    std::function<void(rt::DisplayObjectContainer& shell, const QString& versionText)> startDesktopUpdate;
};

class ShellViewTable {
public:
    // The entries of the run's form (ZelCtrl::form()).
    static const ShellViews& views();
    // The entries of the run's form that a test puts its own views on; resetForTests() brings back
    // the compiled-in ones of both forms (the run scope of the tests calls it).
    static ShellViews& forTests();
    static void resetForTests();
};

} // namespace zel
