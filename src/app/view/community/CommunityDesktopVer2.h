#pragma once

#include "app/view/community/Community.h"
#include "app/view/kit/PageHost.h"

#include <QStringList>
#include <memory>

namespace korvane7 {
class JsonReader;
}
namespace rt {
class Sprite;
}

namespace zel {

class CommunityBg;
class CommunityMenu;
class FriendList;
class ListVer2;
class MemInfo;
class MyList;
class ViewVer2;
class WritePage;

// The community's desktop form: three layers (the ground; the one list page — the board, a member
// list or the friends — on its page host; the menu bar, the post view, the update page and the
// member card), the new-post page above them all, a back stack of page names, and where Back and the
// wheel go. The list page stays under an open post view.
class CommunityDesktopVer2 : public Community {
public:
    CommunityDesktopVer2();
    ~CommunityDesktopVer2() override;

    void makeListPage(const CommuListData::List& rows) override;
    void makeWritePage() override;
    void makeMemInfo(const QString& memIdx) override;
    void makeViewPage(const CommuListData* record) override;
    void updateComment(const CommuListData::List& rows) override;
    void makeMyList(unsigned kind, const QString& memIdx) override;
    void makeMyFriendList() override;
    void makeUpdatePage(const CommuListData* record) override;
    void prevReturnBack() override;
    void insertOk() override;
    void changeScroll(int delta) override;
    void writeAddEvent() override;
    // Board page 1 again (the own-only flag is not used here).
    void requestList(bool isSelf = false);
    void dispose() override;

    const std::shared_ptr<CommunityMenu>& menu() const { return m_menu; }
    const std::shared_ptr<ListVer2>& list() const { return m_list; }
    const std::shared_ptr<MyList>& myList() const { return m_myList; }

private:
    // The list pages, the post view with them.
    void clearMiddle();
    void disposeCurrent();
    void disposeWritePage();
    void showMemInfo(const korvane7::JsonReader& reply);
    // Shows a new list page on the middle layer; it becomes current under `name`.
    void showListPage(const std::shared_ptr<korvane7::Section>& page);
    void onRemoveKeep();
    void onLikeChange();
    // Back's first steps: true when one of them ended it.
    bool closeWritePage();
    bool closeView();
    bool closeUpdatePage();

    std::shared_ptr<rt::Sprite> m_bottomArea;
    std::shared_ptr<rt::Sprite> m_middleArea;
    std::shared_ptr<rt::Sprite> m_topArea;
    std::unique_ptr<PageHost> m_middle;
    std::shared_ptr<CommunityBg> m_bg;
    std::shared_ptr<CommunityMenu> m_menu;
    std::shared_ptr<ListVer2> m_list;
    std::shared_ptr<MyList> m_myList;
    std::shared_ptr<korvane7::Section> m_backSection;
};

} // namespace zel
