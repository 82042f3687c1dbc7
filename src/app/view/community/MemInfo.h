#pragma once

#include "app/view/kit/SymbolView.h"

#include <QList>
#include <memory>

namespace korvane7 {
class JsonReader;
}
namespace rt {
class Sprite;
class TextField;
}

namespace zel {

class Cha;
class LevelStone;

// One member's card: nickname, level line, rank and birth date as sent, the avatar, follow or
// unfollow, and the member's posts. Follow and unfollow edit ZelCtrl::friendList at once, before the
// service answers; the service's message is shown whatever it says. The own card's follow button is
// dimmed and inert. In the shell (opened from a ranking row) the posts button only says it is not
// ready; in the community it asks the daily lock and then for the member's posts.
class MemInfo : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("MemInfo");
    static inline const QString NOT_READY = QStringLiteral("준비중입니다.");
    static constexpr double STONE_SIZE = 31;

    explicit MemInfo(bool isCommunity = true);
    ~MemInfo() override;

    void setData(const korvane7::JsonReader& row);
    const QString& memIdx() const { return m_memIdx; }
    bool isCommunity() const { return m_isCommunity; }
    bool isFollowed() const { return m_followed; }
    void dispose() override;

    const QList<std::shared_ptr<LevelStone>>& stones() const { return m_stones; }

    // Edits of the comma list of followed members.
    static QString addFriend(const QString& list, const QString& memIdx);
    static QString removeFriend(const QString& list, const QString& memIdx);

private:
    void showFollowed(bool followed);
    void onFollow();
    void onUnfollow();
    void onPosts();
    void onClose();

    std::shared_ptr<rt::TextField> m_nickTf, m_lvTf, m_rankTf, m_birthTf;
    std::shared_ptr<rt::DisplayObject> m_closeBtn, m_memWriteListBtn, m_addFriendBtn, m_removeFriendBtn, m_black60Bg;
    std::shared_ptr<rt::Sprite> m_levelCon;
    std::shared_ptr<Cha> m_cha;
    QList<std::shared_ptr<LevelStone>> m_stones;
    QString m_memIdx;
    bool m_isCommunity = true;
    bool m_followed = false;
    bool m_listening = false;
};

} // namespace zel
