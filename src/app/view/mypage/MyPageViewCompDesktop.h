#pragma once

#include "app/view/kit/PageHost.h"
#include "app/view/mypage/MyPage.h"

#include <memory>

namespace zel {

class McardPageDesktop;
class MyPageDesktop;
class ProfileChange;

// My page's desktop form: one main panel, and over it (one at a time, on the page host) the
// mastered-word list or the profile form when the member opens them; the wheel goes to the last of
// each (a closed one ignores it). The main panel is refilled on every change of the member's data,
// before every request and when the profile form closes. Back leaves for the main menu from any
// layer. The popup codes reach no page here: the pages they answer have no desktop twin.
class MyPageViewCompDesktop : public MyPage {
public:
    MyPageViewCompDesktop();
    ~MyPageViewCompDesktop() override;

    void goPrev() override;
    void makeMain() override;
    void makeMasterList(const Rows& rows) override;
    void refreshInfo() override;
    void changeScroll(int delta) override;
    void changeNickOk() override;
    void setMasterView(const Rows& rows) override;
    void dispose() override;

    const std::shared_ptr<MyPageDesktop>& mainPanel() const { return m_main; }
    const std::shared_ptr<McardPageDesktop>& master() const { return m_master; }
    const std::shared_ptr<ProfileChange>& profileChange() const { return m_profileChange; }

protected:
    void makeChangenNick() override;
    void requestData(const MyPageRequestData& record) override;

private:
    void onProfileClosed();

    PageHost m_overlays{*this};
    std::shared_ptr<MyPageDesktop> m_main;
    std::shared_ptr<McardPageDesktop> m_master;
    std::shared_ptr<ProfileChange> m_profileChange;
};

} // namespace zel
