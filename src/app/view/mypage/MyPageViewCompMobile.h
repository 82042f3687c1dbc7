#pragma once

#include "app/view/mypage/MyPage.h"

#include <QString>
#include <memory>

namespace korvane7 {
class Slider;
}

namespace zel {

class ChangeChaMobile;
class CommonPopup;
class MasterCardPage;
class MemberOut;
class MyInfoMobile;
class MyPageFieldPage;
class MyPageMobile;
class NickChange;
class Notice;
class Profile;
class PwChange;

// My page's phone form: its pages side by side, one 750-pixel column per depth (1 the main panel,
// 2 the pages opened from it, 3 the pages opened from those), and the component slides to the
// column of the current depth. While it slides it takes no taps; pages left behind go when the
// slide has ended. One popup at a time covers the column in view; its code decides what OK does.
class MyPageViewCompMobile : public MyPage {
public:
    static constexpr double COLUMN = 750;

    MyPageViewCompMobile();
    ~MyPageViewCompMobile() override;

    void goPrev() override;
    void makeMain() override;
    void makeNotice(const Rows& rows) override;
    void makeMasterList(const Rows& rows) override;
    void refreshInfo() override;
    void changeNickOk() override;
    void setMasterView(const Rows& rows) override;
    void dispose() override;

    uint depth() const { return m_depth; }
    bool isSliding() const;
    const std::shared_ptr<MyPageMobile>& mainPanel() const { return m_main; }
    const std::shared_ptr<Notice>& notice() const { return m_notice; }
    const std::shared_ptr<MasterCardPage>& masterList() const { return m_masterList; }
    const std::shared_ptr<MyInfoMobile>& myInfo() const { return m_myInfo; }
    const std::shared_ptr<Profile>& profile() const { return m_profile; }
    const std::shared_ptr<ChangeChaMobile>& changeCha() const { return m_changeCha; }
    const std::shared_ptr<NickChange>& nickChange() const { return m_nickChange; }
    const std::shared_ptr<PwChange>& pwChange() const { return m_pwChange; }
    const std::shared_ptr<MemberOut>& memberOut() const { return m_memberOut; }

protected:
    void makeProfile() override;
    void makeProfilePage() override;
    void makeChangeCha() override;
    void makeChangenNick() override;
    void makeChangePw() override;
    void makeMemberOut() override;
    void requestData(const MyPageRequestData& record) override;
    void placePopup(CommonPopup& popup) override;
    MyPageFieldPage* fieldPageFor(const QString& code) const override;

private:
    void goDepth(uint depth);
    void onArrive();
    void addPage(const std::shared_ptr<korvane7::Section>& page, uint depth);
    void disposeDepth2();
    void disposeDepth3();

    uint m_depth = 0;
    std::shared_ptr<korvane7::Slider> m_slider;
    std::shared_ptr<MyPageMobile> m_main;
    std::shared_ptr<Notice> m_notice;
    std::shared_ptr<MasterCardPage> m_masterList;
    std::shared_ptr<MyInfoMobile> m_myInfo;
    std::shared_ptr<Profile> m_profile;
    std::shared_ptr<ChangeChaMobile> m_changeCha;
    std::shared_ptr<NickChange> m_nickChange;
    std::shared_ptr<PwChange> m_pwChange;
    std::shared_ptr<MemberOut> m_memberOut;
};

} // namespace zel
