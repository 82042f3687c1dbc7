#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/kit/SymbolView.h"

#include <QList>
#include <any>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

class Cha;
class DotMenu;
class HeartMotion;
class HoverMark;
class LevelStone;

// One post card of the desktop board: the preview (four stored lines at most, then "...더보기"), the
// writer's avatar, nickname and level line, the date and the counts, the new mark, the like heart
// with its count kept locally, and the dot menu (edit and delete for the member's own post, report
// for another's).
//
// Events, all bubbling: "EVENT_KEEP_ROW" before the card opens its post or its menu (the list keeps
// the card), COMMU_CUSTOM_EVENT with the page events, and the plain "EVENT_REMOVE_KEEP" after a
// delete, on which the screen drops the card.
class RowVer2 : public SymbolView {
public:
    static inline const QString SYMBOL = QStringLiteral("RowVer2");
    static inline const QString MORE = QStringLiteral("...더보기");
    static constexpr int PREVIEW_LINES = 4;
    // The writer's avatar is drawn at this size in its box.
    static constexpr double CHA_W = 125;
    static constexpr double CHA_H = 150;
    static constexpr double STONE_SIZE = 16;

    RowVer2();
    ~RowVer2() override;

    void setData(const CommuListData& record);
    const CommuListData& data() const { return m_keepData; }
    // The like look and count toggled as a like would, with no event and no request (the post view
    // has sent it).
    void changeLikeOutside();
    void dispose() override;

    // The like state the card shows.
    bool isLike = false;

    const std::shared_ptr<rt::TextField>& contentTf() const { return m_contentTf; }
    const std::shared_ptr<rt::TextField>& likeTf() const { return m_likeTf; }
    const std::shared_ptr<rt::TextField>& lvTf() const { return m_lvTf; }
    const std::shared_ptr<rt::MovieClip>& likeBtn() const { return m_likeBtn; }
    const std::shared_ptr<rt::MovieClip>& newIcon() const { return m_newIcon; }
    const std::shared_ptr<DotMenu>& menu() const { return m_menu; }
    const std::shared_ptr<HeartMotion>& heart() const { return m_heart; }
    const QList<std::shared_ptr<LevelStone>>& stones() const { return m_stones; }

private:
    void onView();
    void onMember();
    void onLike();
    void onMenu();
    void onDotMenuOk();
    void closeMenu();
    void likeOn();
    void likeOff();
    void keep();
    void page(const QString& name, std::any value);
    bool isOwn() const;

    CommuListData m_keepData;
    std::shared_ptr<rt::TextField> m_nickTf, m_lvTf, m_dateTf, m_viewTf, m_likeTf, m_replyTf, m_contentTf;
    std::shared_ptr<rt::MovieClip> m_likeBtn, m_viewBtn, m_newIcon;
    std::shared_ptr<rt::DisplayObject> m_viewMemInfoBtn, m_rowMenuBtn;
    std::shared_ptr<DotMenu> m_menu;
    std::shared_ptr<HeartMotion> m_heart;
    std::shared_ptr<Cha> m_cha;
    std::unique_ptr<HoverMark> m_hover;
    QList<std::shared_ptr<LevelStone>> m_stones;
    bool m_listening = false;
};

} // namespace zel
