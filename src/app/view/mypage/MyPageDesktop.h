#pragma once

#include "app/view/mypage/MyPageMain.h"

#include <QList>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

class Cha;
class LevelStone;

// My page's desktop main panel: the member's nickname, e-mail (half opacity), level and points,
// the level-name picture with a row of five stones (the dimmed ones fill the row up), the last
// lesson, the avatar, and the buttons to the profile form, my room in the shop and the mastered
// words. It is filled from ZelCtrl by the screen on every refresh; the avatar is drawn once.
class MyPageDesktop : public MyPageMain {
public:
    static constexpr double CHA_X = 665;
    static constexpr double CHA_Y = 400;
    static constexpr double EMAIL_ALPHA = 0.5;
    static inline const QString NO_EMAIL = QStringLiteral("No registered email.");
    static inline const QString LAST_LESSON = QStringLiteral("최근학습단어장: ");
    static inline const QString NO_LESSON = QStringLiteral("없음");

    MyPageDesktop();
    ~MyPageDesktop() override;

    void setData() override;
    void dispose() override;

    const std::shared_ptr<Cha>& cha() const { return m_cha; }
    // The full stones first, then the dimmed ones.
    const QList<std::shared_ptr<LevelStone>>& levelStones() const { return m_stones; }

private:
    void onProfile();
    void onMyRoom();
    void onMasterCard();
    void report(const QString& eventName);
    void listen(bool on);

    std::shared_ptr<rt::DisplayObject> m_changeProfileBtn;
    std::shared_ptr<rt::DisplayObject> m_btnConfirm;
    std::shared_ptr<rt::DisplayObject> m_btnMyMasterCard;
    std::shared_ptr<rt::TextField> m_nameTf, m_emailTf, m_levelTf, m_pointTf, m_studyInfoTf;
    std::shared_ptr<rt::MovieClip> m_levelNameMc;
    std::shared_ptr<Cha> m_cha;
    QList<std::shared_ptr<LevelStone>> m_stones;
};

} // namespace zel
