#pragma once

#include "app/consts/PopupData.h"
#include "app/control/ShellViewTable.h"
#include "app/view/kit/ShellSlot.h"
#include "app/view/kit/TimerSet.h"
#include "runtime/display/Sprite.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace rt {
class MouseEvent;
}
namespace korvane7 {
class JsonReader;
class Section;
}

namespace zel {

class CommonBackGround;
class CommonPopup;
class LeftMenu;
class MenuDim;
class MessageData;
class ProgressBar;
class TopMenu;

// The root view of the app: fixed layers (background, screens, menus, shop, loading overlay,
// download bar) with popups stacked above them as they open. Shows one common popup at a time and
// runs its follow-up 10 ms after it closes; counts loading requests so that one overlay covers any
// number of them; holds the menus, the settings panel, the level-up, study-type and coin popups,
// the notes box, a member card and the shop; switches the background. Built once by BaseMediator.
class Base : public rt::Sprite {
public:
    static constexpr int FOLLOW_UP_MS = 10;
    static constexpr int GO_JOIN_DELAY_MS = 200;

    // Built and with key handling switched on (PREV_ONLY, effective once on the stage).
    static std::shared_ptr<Base> create();
    Base();
    ~Base() override;

    // The views other parts of the app make for the shell (ShellViewTable).
    static const ShellViews& views() { return ShellViewTable::views(); }
    // The store page of a platform code (the application's page in the Android or iOS store).
    static QString storePage(uint applicationBaseType);
    // The installer's version text: the dots dropped, then one dot after the first digit.
    static QString updateVersionText(const QString& version);

    // Key handling through the key singleton for this view's stage; an empty mode means PREV_ONLY.
    void addPrevEvent(const QString& mode = {});
    void removePrevEvent();
    void startUp();
    void addSection(const std::shared_ptr<rt::DisplayObject>& section);
    void makeLoading();
    void removeLoading();
    void changeBg(uint code);
    void makeLevelUp();
    void makeLeftMenu(uint code);
    void removeLeftMenu();
    void makeGnbMenu();
    void removeGnbMenu();
    void makeSetting();
    void sendBugOk();
    void popupOn(const PopupData& data);
    void makeChoiceStudyType();
    void makeShop(const QString& page = {});
    void showItem(const std::any& items);
    void shopPopup(const QString& codeOrText);
    void showCoininfo(const std::any& coinInfo);
    void refreshItemShop();
    void makeCoinGetPopup(const QString& text);
    void makeCoinGetPopupB(const QString& text);
    void makeFileLoad();
    void setCurrentPer(double fraction);
    void removeFileLoad();
    void makeMsgBox(const QList<MessageData>& notes);
    void showMemInfo(const QString& memberIdx);
    void dispose();

    // The layers and what they hold, for the mediator and for tests.
    const std::shared_ptr<CommonBackGround>& background() const { return m_background; }
    const rt::SpritePtr& sectionPanel() const { return m_sectionPanel; }
    const rt::SpritePtr& menuPanel() const { return m_menuPanel; }
    const rt::SpritePtr& marketPanel() const { return m_marketPanel; }
    const rt::SpritePtr& loadingPanel() const { return m_loadingPanel; }
    const rt::SpritePtr& fileLoadingPanel() const { return m_fileLoadingPanel; }
    int loadingCnt() const { return m_loadingCnt; }
    std::shared_ptr<CommonPopup> popup() const;
    const std::optional<PopupData>& popupData() const { return m_popupData; }
    const std::shared_ptr<TopMenu>& menu() const { return m_menu; }
    const std::shared_ptr<ProgressBar>& progressBar() const { return m_progressBar; }
    const std::shared_ptr<LeftMenu>& leftMenu() const { return m_leftMenu; }
    const ShellSlot::View& setting() const { return m_setting.view(); }
    const ShellSlot::View& shop() const { return m_shop.view(); }
    const ShellSlot::View& msgBox() const { return m_msgBox.view(); }
    const std::unique_ptr<MenuDim>& menuDim() const { return m_menuDim; }

private:
    void send(const QString& name, std::any body = {}) const;
    void onPopupOk();
    void onPopupCancel();
    void scheduleFollowUp();
    void runFollowUp();
    void onAddedToStage();
    void onStageWheel(rt::MouseEvent& event);
    void responseMemInfo(const korvane7::JsonReader& row, const QString& memberIdx);
    void onMarketChanged(rt::Event& event, bool added);

    std::shared_ptr<CommonBackGround> m_background;
    rt::SpritePtr m_sectionPanel;
    rt::SpritePtr m_menuPanel;
    rt::SpritePtr m_marketPanel;
    rt::SpritePtr m_loadingPanel;
    rt::SpritePtr m_fileLoadingPanel;
    std::shared_ptr<TopMenu> m_menu;

    int m_loadingCnt = 0;
    ShellSlot m_popup{QStringLiteral("common popup"), this};
    std::optional<PopupData> m_popupData;
    // One-shot timers that dispose() cancels.
    TimerSet m_timers;
    // The one-at-a-time views (each closes the one it showed before).
    ShellSlot m_setting{QStringLiteral("settings panel"), this};
    ShellSlot m_levelUp{QStringLiteral("level-up popup"), this};
    ShellSlot m_choiceStudyPopup{QStringLiteral("study-type choice"), this};
    ShellSlot m_msgBox{QStringLiteral("notes box"), this};
    ShellSlot m_shop{QStringLiteral("shop"), this};
    ShellSlot m_memInfo{QStringLiteral("member card"), this};
    ShellSlot m_gnbMenu{QStringLiteral("navigation bar"), this};
    std::shared_ptr<LeftMenu> m_leftMenu;
    std::shared_ptr<ProgressBar> m_progressBar;
    bool m_wheelHeard = false;
    const rt::EventDispatcher* m_coveringShop = nullptr; // the phone's shop, while in its layer
    std::unique_ptr<MenuDim> m_menuDim; // the desktop's: a screen's popup dims the menus too
};

} // namespace zel
