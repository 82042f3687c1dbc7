#pragma once

#include "app/view/community/Community.h"
#include "app/view/kit/PageHost.h"
#include "app/view/kit/ShellSlot.h"

#include <QStringList>
#include <memory>

namespace korvane7 {
class JsonReader;
}
namespace rt {
class Event;
class Sprite;
}

namespace zel {

class CommonSubMenu;
class CommunityBg;
class FriendList;
class MemInfo;
class WritePage;
class CommunityMenuMobile;
class ListVer2Mobile;
class ViewVer2;

// The community's phone form: three layers (the background; the board and member lists; the menu
// bar with the post view above it), the action sheet over all of them, and the back logic. It makes
// and disposes every page; the list page stays while the post view is open, so back shows it as it
// was.
class CommunityMobile2 : public Community {
public:
    CommunityMobile2();
    ~CommunityMobile2() override;

    void makeListPage(const CommuListData::List& rows) override;
    void makeViewPage(const CommuListData* record) override;
    void makeMyList(unsigned kind, const QString& memIdx) override;
    void makeWritePage() override;
    void makeUpdatePage(const CommuListData* record) override;
    void makeMemInfo(const QString& memIdx) override;
    void makeMyFriendList() override;
    void updateComment(const CommuListData::List& rows) override;
    void insertOk() override;
    void writeAddEvent() override;
    void viewAddEvent() override;
    void prevReturnBack() override;
    void changeTitle(const QString& title) override;
    void dispose() override;

    const std::shared_ptr<CommunityMenuMobile>& menu() const { return m_menu; }
    const std::shared_ptr<ListVer2Mobile>& list() const { return m_list; }
    // The action sheet open now, or null.
    std::shared_ptr<CommonSubMenu> subMenu() const;

private:
    void removeMiddle(const QString& spare = {});
    // The middle layer's page (the board list or the friends list) goes.
    void clearMiddle();
    void showMiddle(const std::shared_ptr<korvane7::Section>& page);
    void onRowMenu(rt::Event& event);
    void onSubMenuSelected(const QString& select);
    void onRemoveKeep();
    void removeKeep();
    void disposeWritePage();
    void showMemInfo(const korvane7::JsonReader& row, const QString& memIdx);

    std::shared_ptr<rt::Sprite> m_bottomLayer;
    std::shared_ptr<rt::Sprite> m_middleLayer;
    std::unique_ptr<PageHost> m_middle;
    std::shared_ptr<rt::Sprite> m_topLayer;
    std::shared_ptr<CommunityMenuMobile> m_menu;
    std::shared_ptr<CommunityBg> m_bg;
    std::shared_ptr<ListVer2Mobile> m_list;
    ShellSlot m_subMenu{QStringLiteral("action sheet"), this};
};

} // namespace zel
