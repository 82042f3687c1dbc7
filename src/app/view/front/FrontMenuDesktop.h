#pragma once

#include "app/view/common/LevelStoneRow.h"
#include "app/view/kit/SymbolView.h"

#include <QStringList>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

class Cha;
class LevelStone;

// The desktop main menu (symbol "FrontMenuDesktop"): the six menu buttons, the greeting, level and
// points, the level-name picture with its full and dimmed stones, the avatar, the message button with
// its unread mark, the shop button, the partner site's icon when the service switches it on, and the
// start-up popups one at a time. It reads ZelCtrl once at set-up; the buttons go through MenuControl
// and the shell.
class FrontMenuDesktop : public SymbolView {
public:
    static inline const QString POPUP_EVENT = QStringLiteral("POPUP_EVENT");
    // The event popup is switched off for good from this year on.
    static constexpr int EVENT_POPUP_LAST_YEAR = 2017;
    static constexpr double MESSAGE_BELOW_SHOP = 96;
    static constexpr double KIVO_BELOW_MESSAGE = 83;
    static constexpr int STONES_IN_ROW = LevelStoneRow::STONES;
    static constexpr double DIMMED_STONE_ALPHA = LevelStoneRow::DIMMED_ALPHA;
    static constexpr int DIMMED_STONE_DEPTH = 4;
    static constexpr double STONE_ROW_RAISE = LevelStoneRow::RAISE;
    static constexpr double STONE_OVERLAP = LevelStoneRow::OVERLAP;
    // The avatar's place and size on the menu.
    static constexpr double CHA_X = 210, CHA_Y = 614, CHA_W = 228, CHA_H = 273;

    FrontMenuDesktop();
    ~FrontMenuDesktop() override;

    void checkPopupList();
    void updateCha();
    void isNewIconVisible(bool visible);
    void dispose() override;

    const QStringList& popupList() const { return m_popupList; }
    const std::shared_ptr<Cha>& cha() const { return m_cha; }
    // The full stones first, then the dimmed ones, in row order.
    const QList<std::shared_ptr<LevelStone>>& levelStones() const { return m_stones; }

private:
    void setUp();
    void makeLevelStones();
    void listen(bool on);
    void onStudy();
    void onLibrary();
    void onMyPage();
    void onStudyInfo();
    void onRank();
    void onCommunity();
    void onMessage();
    void onShop();
    void onKivo();

    std::shared_ptr<rt::DisplayObject> m_studyBtn, m_libraryBtn, m_myPageBtn, m_studyInfoBtn, m_rankBtn, m_communityBtn;
    std::shared_ptr<rt::MovieClip> m_messageBtn, m_shopBtn, m_kivoBtn;
    std::shared_ptr<rt::DisplayObject> m_messageNewIcon, m_newIcon, m_eventPopup;
    std::shared_ptr<rt::TextField> m_nickTf, m_levelTf, m_pointTf;
    std::shared_ptr<rt::MovieClip> m_levelNameMc;

    std::shared_ptr<Cha> m_cha;
    QList<std::shared_ptr<LevelStone>> m_stones;
    QStringList m_popupList;
    bool m_going = false;
};

} // namespace zel
