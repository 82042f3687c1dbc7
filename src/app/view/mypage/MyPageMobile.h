#pragma once

#include "app/view/mypage/MyPageMain.h"

#include <QList>
#include <memory>

namespace rt {
class MouseEvent;
class MovieClip;
class TextField;
}

namespace zel {

class Cha;

// My page's phone main panel: the member's nickname, e-mail, level and points with the level stone,
// mastered-word total, last lesson, the new-notice mark and the avatar, and the buttons that lead
// on (my room in the shop, my info, mastered words, notices, logout, back, the store page).
// Only the buttons take taps.
class MyPageMobile : public MyPageMain {
public:
    // The avatar's place and size on the panel.
    static constexpr double CHA_X = 10;
    static constexpr double CHA_Y = 169;
    static constexpr double CHA_W = 225;
    static constexpr double CHA_H = 270;
    // The stone ends this far before the level text.
    static constexpr double STONE_GAP = 4;
    static inline const QString ANDROID_STORE = QStringLiteral("https://play.google.com/store/apps/details?id=kr.zelvarin.mobile");
    static inline const QString IOS_STORE = QStringLiteral("https://apps.apple.com/app/zelvarin/id1000000000");

    MyPageMobile();
    ~MyPageMobile() override;

    void setData() override;
    void dispose() override;

    // The level-stone frame for a level step and a stone count (each taken as 1 below 1).
    static int stoneFrame(uint step, uint count);

    const std::shared_ptr<Cha>& cha() const { return m_cha; }
    const std::shared_ptr<rt::MovieClip>& lvStone() const { return m_lvStone; }

private:
    void onButton(rt::MouseEvent& event);
    void report(const QString& eventName);
    void openStore();

    std::shared_ptr<rt::TextField> m_nicknameTf;
    std::shared_ptr<rt::TextField> m_emailTf;
    std::shared_ptr<rt::TextField> m_lessonNameTf;
    std::shared_ptr<rt::TextField> m_masterTf;
    std::shared_ptr<rt::TextField> m_lvPointTf;
    std::shared_ptr<rt::MovieClip> m_lvStone;
    std::shared_ptr<rt::DisplayObject> m_iconNew;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    std::shared_ptr<Cha> m_cha;
};

} // namespace zel
