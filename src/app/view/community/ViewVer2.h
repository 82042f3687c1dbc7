#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/kit/SymbolView.h"

#include <QList>
#include <any>
#include <memory>

namespace rt {
class MovieClip;
class Sprite;
class TextField;
class TouchScroller;
}

namespace zel {

class Cha;
class CommentVer2;
class CommonSubMenu;
class DotMenu;
class HeartMotion;
class LevelStone;
class ScrollPane;
class WriteCommentField;

// The post view: one post whole, with its writer, counts (the view count one more than the
// service's), the like heart with the counts kept locally, the post's menu, its comments in
// BoardStep order under their own scroller between the count line and the comment field, and the
// comment field. It deletes comments itself; every other change goes up to the screen as a page event.
// On the desktop the post, the comment field and the comments lie in one panel that the wheel and a
// scroll bar move by lines of LINE_HEIGHT.
class ViewVer2 : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("ViewPage");
    static constexpr double FIELD_Y = 1145;
    static constexpr double COMMENT_OVERLAP = 10;
    // The writer's avatar, at the head of the post under the view's own bar.
    static constexpr double AVATAR_X = 26;
    static constexpr double AVATAR_Y = 150;
    static constexpr double LINE_HEIGHT = 25;

    ViewVer2();
    ~ViewVer2() override;

    // With isPost the first record is the post and the rest its comments.
    void setCommentData(const CommuListData::List& records, bool isPost = true);
    void removeCommentMobile(const CommuListData& comment);
    void refreshUpdate();
    // One mouse-wheel turn (desktop).
    void scrollEH(int delta);
    void dispose() override;

    const CommuListData& keepData() const { return m_keepData; }
    const CommuListData::List& commentDataList() const { return m_commentDataList; }
    const QList<std::shared_ptr<CommentVer2>>& commentList() const { return m_commentList; }
    const std::shared_ptr<rt::MovieClip>& likeBtn() const { return m_likeBtn; }
    const std::shared_ptr<rt::TextField>& likeTf() const { return m_likeTf; }
    const std::shared_ptr<rt::TextField>& viewTf() const { return m_viewTf; }
    const std::shared_ptr<rt::TextField>& replyTf() const { return m_replyTf; }
    const std::shared_ptr<rt::TextField>& contentTf() const { return m_contentTf; }
    const QList<std::shared_ptr<HeartMotion>>& hearts() const { return m_hearts; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }
    const std::shared_ptr<CommonSubMenu>& subMenu() const { return m_subMenu; }
    const std::shared_ptr<WriteCommentField>& writeCommentField() const { return m_writeCommentField; }
    const std::shared_ptr<DotMenu>& menu() const { return m_menu; }
    const std::shared_ptr<ScrollPane>& pane() const { return m_pane; }
    const std::shared_ptr<rt::Sprite>& panel() const { return m_panel; }

private:
    void showPost(const CommuListData& post);
    void showComments();
    void showCommentsInPanel(const CommuListData::List& ordered);
    void onPrev();
    void onLike();
    void onMenu();
    void onMenuComplete();
    void onDotMenuOk();
    void onRemoveComment(rt::Event& event);
    void act(const QString& select);
    void onMember();
    void page(const QString& name, std::any value = {});
    void closeMenu();

    CommuListData m_keepData;
    QString m_keepBoardIdx;
    QString m_keepMemIdx;
    CommuListData::List m_commentDataList;
    QList<std::shared_ptr<CommentVer2>> m_commentList;
    std::shared_ptr<rt::Sprite> m_panel;
    std::shared_ptr<rt::Sprite> m_commentScrollPanel;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    std::shared_ptr<ScrollPane> m_pane;
    // Desktop: the 25 px lines by which a long text pushed the count line down.
    int m_textLines = 0;
    std::shared_ptr<CommonSubMenu> m_subMenu;
    std::shared_ptr<DotMenu> m_menu;
    std::shared_ptr<Cha> m_cha;
    QList<std::shared_ptr<LevelStone>> m_stones;
    QList<std::shared_ptr<HeartMotion>> m_hearts;
    std::shared_ptr<rt::DisplayObject> m_prevBtn, m_rowMenuBtn, m_memInfoBtn, m_bg, m_frameMc, m_viewInfoIconMc;
    std::shared_ptr<rt::TextField> m_nickTf, m_lvTf, m_dateTf, m_contentTf, m_viewTf, m_likeTf, m_replyTf;
    std::shared_ptr<rt::MovieClip> m_likeBtn;
    std::shared_ptr<WriteCommentField> m_writeCommentField;
    bool m_prevListening = false;
};

} // namespace zel
