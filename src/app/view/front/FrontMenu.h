#pragma once

#include "app/view/kit/SymbolView.h"

#include <QStringList>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

class Cha;
class Guide;
class LevelStone;

// The phone main menu (symbol "FrontMenu"): the buttons to every part of the app, the member's
// nickname, level row (level-name picture and stones) and level line, the avatar, the marks for a
// new note and a new notice, and the start-up popups shown one after the other. It reads ZelCtrl and
// asks the service nothing; the buttons go through MenuControl and the shell.
class FrontMenu : public SymbolView {
public:
    static inline const QString POPUP_GUIDE = QStringLiteral("POPUP_GUIDE");
    static inline const QString POPUP_EVENT = QStringLiteral("POPUP_EVENT");
    // The event popup's list entry is dropped for good from this year on.
    static constexpr int EVENT_POPUP_LAST_YEAR = 2017;
    static constexpr int NICK_SIZE = 34;
    static constexpr double NICK_LETTER_SPACING = -1;
    static constexpr int LEVEL_SIZE = 26;
    static constexpr double LEVEL_LETTER_SPACING = 0;
    static constexpr double STONE_SIZE = 37;
    static constexpr double STAGE_WIDTH = 750;

    // Hears the buttons, then sets the panel up (which may ask for the notes box and open the guide).
    FrontMenu();
    ~FrontMenu() override;

    // Shows the next start-up popup, if any; one at a time.
    void checkPopupList();
    // Draws the member's avatar again (the shop has closed).
    void updateCha();
    // The new-note mark on the message button.
    void isNewIconVisible(bool visible);
    void dispose() override;

    const QStringList& popupList() const { return m_popupList; }
    const std::shared_ptr<Cha>& cha2() const { return m_cha2; }
    const std::shared_ptr<rt::Sprite>& levelPanel() const { return m_levelPanel; }
    const QList<std::shared_ptr<LevelStone>>& levelStones() const { return m_stones; }
    // The start-up guide while it is open.
    std::shared_ptr<Guide> openGuide() const { return m_guide.lock(); }

private:
    void setUp();
    void makeLevelRow();
    void makeCha();
    void listen(bool on);
    void onStudy();
    void onLibrary();
    void onMyPage();
    void onStudyInfo();
    void onCommunity();
    void onSetting();
    void onMessage();
    void onShop();

    std::shared_ptr<rt::DisplayObject> m_studyBtn, m_libraryBtn, m_myPageBtn, m_studyInfoBtn, m_communityBtn, m_settingBtn;
    std::shared_ptr<rt::MovieClip> m_messageBtn;
    std::shared_ptr<rt::MovieClip> m_shopBtn;
    std::shared_ptr<rt::DisplayObject> m_messageNewIcon;
    std::shared_ptr<rt::DisplayObject> m_newIcon;
    std::shared_ptr<rt::TextField> m_nickTf;
    std::shared_ptr<rt::TextField> m_levelTf;
    std::shared_ptr<rt::MovieClip> m_levelNameMc;
    std::shared_ptr<rt::DisplayObject> m_chaSpot;
    std::shared_ptr<rt::DisplayObject> m_eventPopup;
    QList<std::shared_ptr<rt::DisplayObject>> m_skins;

    std::shared_ptr<Cha> m_cha2;
    std::shared_ptr<rt::Sprite> m_levelPanel;
    QList<std::shared_ptr<LevelStone>> m_stones;
    QStringList m_popupList;
    std::weak_ptr<Guide> m_guide;
    bool m_going = false;
};

} // namespace zel
