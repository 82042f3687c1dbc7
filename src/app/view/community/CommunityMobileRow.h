#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/common/Row.h"

#include <QList>
#include <memory>

namespace rt {
class MovieClip;
class SimpleButton;
class TextField;
}

namespace zel {

class Cha;
class LevelStone;

// One post (or comment) of a board list: the writer's avatar, nickname and level line, the date, a
// preview of the text (up to four lines; a longer text shows its first four lines and "...더보기"),
// the counts, the new mark, and on the board the heart state and the row menu.
//
// Events, all bubbling: "EVENT_KEEP_ROW" (the row becomes the kept row), "CHECK_VIEW" (the body was
// tapped: the list decides tap or drag), "EVENT_ROW_MENU" (the menu button, with the entries), and
// COMMU_CUSTOM_EVENT with EVENT_GO_VIEW (doView) or EVENT_SHOW_MEM (the avatar or nickname).
class CommunityMobileRow : public Row {
public:
    static inline const QString SYMBOL = QStringLiteral("CommunityMobileRow");
    static inline const QString EVENT_SUB_MENU = QStringLiteral("EVENT_SUB_MENU");
    static inline const QString EVENT_MY_SUB_MENU = QStringLiteral("EVENT_MY_SUB_MENU");
    static inline const QString MORE = QStringLiteral("...더보기");
    static constexpr int PREVIEW_LINES = 4;
    // The count line lies this far below the fitted text; the background ends below it.
    static constexpr double COUNT_GAP = 47;
    static constexpr double COUNT_LINE_H = 25;
    static constexpr double BG_PAD = 38;
    // The writer's avatar box.
    static constexpr double AVATAR_X = 30;
    static constexpr double AVATAR_Y = 18;
    static constexpr double AVATAR_W = 100;
    static constexpr double AVATAR_H = 120;

    CommunityMobileRow();
    ~CommunityMobileRow() override;

    void setData(const CommuListData& record);
    const CommuListData& data() const { return m_keepData; }
    double getRowHeight() const;
    void doView();
    void dispose() override;

    const std::shared_ptr<rt::TextField>& contentTf() const { return m_contentTf; }
    const std::shared_ptr<rt::TextField>& nickTf() const { return m_nickTf; }
    const std::shared_ptr<rt::TextField>& lvTf() const { return m_lvTf; }
    const std::shared_ptr<rt::TextField>& likeTf() const { return m_likeTf; }
    const std::shared_ptr<rt::MovieClip>& likeBtn() const { return m_likeBtn; }
    const std::shared_ptr<rt::MovieClip>& newIcon() const { return m_newIcon; }
    const std::shared_ptr<rt::DisplayObject>& menuBtn() const { return m_menuBtn; }
    const std::shared_ptr<rt::DisplayObject>& viewInfoIconMc() const { return m_viewInfoIconMc; }
    const std::shared_ptr<rt::DisplayObject>& bg() const { return m_bg; }
    const QList<std::shared_ptr<LevelStone>>& stones() const { return m_stones; }

private:
    void onBody();
    void onMenu();
    void onMember();
    void send(const QString& type);

    CommuListData m_keepData;
    std::shared_ptr<rt::TextField> m_nickTf, m_dateTf, m_contentTf, m_lvTf, m_viewTf, m_likeTf, m_replyTf;
    std::shared_ptr<rt::DisplayObject> m_bg, m_viewBtn, m_viewInfoIconMc, m_menuBtn, m_viewMemInfoBtn;
    std::shared_ptr<rt::MovieClip> m_likeBtn, m_newIcon;
    std::shared_ptr<Cha> m_cha;
    QList<std::shared_ptr<LevelStone>> m_stones;
    bool m_listening = false;
};

} // namespace zel
