/*
 * Shows one post with its comments and sends the member's actions on it up to the screen as
 * bubbling events. One class serves two forms: on the phone the comments scroll in a window
 * between the count line and a fixed comment field, on the desktop everything lies in one panel
 * moved by a scroll pane. Data enters through setCommentData, which lays out the post first,
 * because the comments are placed from the count line and field positions that showPost leaves
 * behind. Removing a comment rebuilds the whole comment list from the kept data.
 */
#include "app/view/community/ViewVer2.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/CommunityProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/LikeCountRules.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/common/CommonSubMenu.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/common/character/Cha.h"
#include "app/view/community/CommentVer2.h"
#include "app/view/community/DotMenu.h"
#include "app/view/community/HeartMotion.h"
#include "app/view/community/LevelLine.h"
#include "app/view/community/WriteCommentField.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace zel {

namespace {

QString ownIdx() {
    return QString::number(ZelCtrl::gi().memIdx);
}

// The view's drawing and the numbers of its parts, by form.
struct Layout {
    QString symbol;
    double nickSize, nickSpacing, lvSize, lvSpacing, lvDrop;
    double stoneSize, stoneDrop;
    QRectF avatar;        // the writer's figure
    QPointF heart;        // where a like's heart fades
    double countFieldDrop; // the count fields below the count line's top
    double heartDrop;      // the heart button below the count line's top
    bool onePanel;         // desktop: post, comment field and comments scroll as one
};

// Chosen anew on each call from isMobile, so the flag must not change while a view lives: the
// constructor has already picked the drawing and made or left out the scroll pane by it.
const Layout& layout() {
    static const Layout phone{QStringLiteral("ViewVer2"), 29, -1, 28, -1.5, 3, LevelLine::STONE_SIZE, 5,
                              QRectF(ViewVer2::AVATAR_X, ViewVer2::AVATAR_Y, 100, 120), QPointF(375, 560), 5, -8, false};
    static const Layout desktop{QStringLiteral("ViewVer2Desktop"), 14, -0.5, 14, -0.8, 0, 16, 3,
                                QRectF(951, 238, 157, 189), QPointF(725, 300), -1, -2, true};
    return ZelCtrl::gi().isMobile ? phone : desktop;
}

// Desktop: the comment field lies this far below the count line, the comments start this far below
// the field at this x, and the scroll bar stands here.
constexpr double FIELD_GAP = 21;
constexpr double FIELD_X = 380;
constexpr double COMMENTS_GAP = 20;
constexpr double COMMENTS_X = 477;
constexpr double BAR_X = 1130;
constexpr double BAR_Y = 110;
constexpr double BAR_LENGTH = 700;
// Room the ground keeps below the lowest part of the panel.
constexpr double BG_PAD = 100;

} // namespace

ViewVer2::ViewVer2() : SymbolView(layout().symbol) {
    sectionName = NAME;
    setName(QStringLiteral("view"));
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_rowMenuBtn = part(QStringLiteral("rowMenuBtn"));
    m_memInfoBtn = part(QStringLiteral("memInfoBtn"));
    m_bg = part(QStringLiteral("bg"));
    m_frameMc = part(QStringLiteral("frameMc"));
    m_viewInfoIconMc = part(QStringLiteral("viewInfoIconMc"));
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    m_lvTf = part<rt::TextField>(QStringLiteral("lvTf"));
    m_dateTf = part<rt::TextField>(QStringLiteral("dateTf"));
    m_contentTf = part<rt::TextField>(QStringLiteral("contentTf"));
    m_viewTf = part<rt::TextField>(QStringLiteral("viewTf"));
    m_likeTf = part<rt::TextField>(QStringLiteral("likeTf"));
    m_replyTf = part<rt::TextField>(QStringLiteral("replyTf"));
    m_likeBtn = part<rt::MovieClip>(QStringLiteral("likeBtn"));
    // The post's parts gather in the panel, in their drawn order; the comments and the comment
    // field lie above it.
    m_panel = std::make_shared<rt::Sprite>();
    m_panel->setName(QStringLiteral("panel"));
    // The desktop's ground and the panel's mask stay where they are drawn.
    const rt::DisplayObjectPtr maskMc = optionalPart(QStringLiteral("maskMc"));
    // A drawing may lack this part or the mask; the comparison below then simply matches no piece.
    const rt::DisplayObjectPtr backdrop = optionalPart(QStringLiteral("backdrop"));
    // The children are listed before any is moved, because adding one to the panel takes it out of
    // this view and shifts the indexes that getChildAt reads.
    QList<rt::DisplayObjectPtr> pieces;
    for (int i = 0; i < numChildren(); ++i) pieces.append(getChildAt(i));
    for (const auto& piece : pieces)
        if (piece != maskMc && piece != backdrop) m_panel->addChild(piece);
    // Comes after the mask and the backdrop, which stayed behind in the view, and so lies above
    // them.
    addChild(m_panel);
    m_writeCommentField = std::make_shared<WriteCommentField>();
    if (layout().onePanel) {
        m_panel->addChild(m_writeCommentField);
        ScrollPane::Numbers numbers;
        numbers.stepSize = LINE_HEIGHT;
        numbers.wheelMinRows = 0;
        numbers.barPlace = {BAR_X, BAR_Y};
        numbers.trackLength = BAR_LENGTH;
        // The pane moves the whole panel behind the mask. The comment field was put into the panel
        // just before, so it scrolls with the post.
        m_pane = std::make_shared<ScrollPane>(numbers, maskMc, m_panel);
        addChild(m_pane);
    } else {
        // On the phone the field is a child of the view itself and stays in place while the
        // comments scroll.
        addChild(m_writeCommentField);
    }
    // Takes the comments of the phone form; the desktop puts its comments straight into m_panel.
    m_commentScrollPanel = std::make_shared<rt::Sprite>();
    m_commentScrollPanel->setName(QStringLiteral("commentScrollPanel"));
    m_prevBtn->addEventListener(rt::MouseEvent::CLICK, this, &ViewVer2::onPrev);
    m_prevListening = true;
    m_rowMenuBtn->addEventListener(rt::MouseEvent::CLICK, this, &ViewVer2::onMenu);
    m_memInfoBtn->addEventListener(rt::MouseEvent::CLICK, this, &ViewVer2::onMember);
    m_likeBtn->addEventListener(rt::MouseEvent::CLICK, this, &ViewVer2::onLike);
    // Listens on the view itself, since the event bubbles up from a comment card in either panel.
    addEventListener(CommunityView::EVENT_REMOVE_COMMENT, this, &ViewVer2::onRemoveComment);
    TfAsister::sizeAndLetterSpacing(*m_nickTf, layout().nickSize, layout().nickSpacing);
    TfAsister::sizeAndLetterSpacing(*m_lvTf, layout().lvSize, layout().lvSpacing);
}

ViewVer2::~ViewVer2() = default;

void ViewVer2::page(const QString& name, std::any value) {
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(name, std::move(value)));
    dispatchEvent(event);
}

// With isPost the first record is the post and the rest are its comments: three records give a
// post and two comments. Without it all of them are comments and the post stays as shown. An empty
// list changes nothing, so what is on screen remains.
void ViewVer2::setCommentData(const CommuListData::List& records, bool isPost) {
    if (isDisposed() || records.isEmpty()) return;
    CommuListData::List comments = records;
    if (isPost) showPost(comments.takeFirst());
    m_commentDataList = comments;
    showComments();
}

void ViewVer2::showPost(const CommuListData& post) {
    m_keepData = post;
    // The shared record is set before plusViewCnt runs on the view's own copy, so it keeps the
    // count as it was given.
    CommunityValue::gi().rowData = post;
    m_keepBoardIdx = post.boardIdx;
    m_keepMemIdx = post.memIdx;
    m_writeCommentField->setBoardIdx(post.boardIdx);
    m_keepData.plusViewCnt();
    const Layout& at = layout();
    m_contentTf->setText(m_keepData.content);
    // Taken before the count line moves; the desktop measures from it how far a long text pushed
    // the line down.
    const double drawnCountY = m_viewInfoIconMc->y();
    // Up to four lines the drawn places hold. Beyond that the text field grows and the count line
    // follows it: a text at y 200 with a text height of 300 becomes 310 high and puts the line at
    // 557. The count fields then sit at 562 on the phone and 556 on the desktop, the heart at 549
    // and 555.
    if (m_contentTf->numLines() > 4) {
        m_contentTf->setHeight(m_contentTf->textHeight() + 10);
        m_viewInfoIconMc->setY(m_contentTf->y() + m_contentTf->height() + 47);
        for (const auto& field : {m_viewTf, m_likeTf, m_replyTf}) field->setY(m_viewInfoIconMc->y() + at.countFieldDrop);
        m_likeBtn->setY(m_viewInfoIconMc->y() + at.heartDrop);
    }
    if (at.onePanel) {
        m_writeCommentField->setX(FIELD_X);
        m_writeCommentField->setPosY(m_viewInfoIconMc->y() + m_viewInfoIconMc->height() + FIELD_GAP);
        // The push in whole scroll lines, rounded up: two and a half line heights give 3, an
        // unmoved count line gives 0. showCommentsInPanel adds it to the scroll range.
        m_textLines = int(std::ceil(std::max(0.0, m_viewInfoIconMc->y() - drawnCountY) / LINE_HEIGHT));
    } else {
        m_writeCommentField->setPosY(FIELD_Y);
    }
    m_likeBtn->gotoAndStop(m_keepData.isLike ? 2 : 1);
    m_nickTf->setText(m_keepData.nickName);
    m_lvTf->setY(m_lvTf->y() + at.lvDrop);
    m_stones = LevelLine::draw(*m_panel, *m_nickTf, *m_lvTf, m_keepData.levelNm, m_keepData.levelStep, at.stoneDrop, at.stoneSize);
    m_dateTf->setText(m_keepData.date);
    m_dateTf->setWidth(m_dateTf->textWidth() + 10);
    m_viewTf->setText(m_keepData.viewCnt);
    // The reply count is not set here: showComments writes it from the number of comments at hand,
    // so it also follows a removal.
    m_likeTf->setText(m_keepData.likeCnt);
    m_cha = std::make_shared<Cha>(true);
    m_cha->setName(QStringLiteral("cha"));
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    m_panel->addChild(m_cha);
    m_cha->setPosition(at.avatar.x(), at.avatar.y()); // the figure fills its box, which is placed itself
    m_cha->setYourEmblems(m_keepData.emblemInfoIdx, 0, 0, at.avatar.width(), at.avatar.height());
    // Added after the figure, so that the button lies over the avatar.
    m_panel->addChild(m_memInfoBtn);
}

// Rebuilds every comment card, both after a load and after a removal. Old cards are disposed
// first, or they would stay on screen beneath the new ones.
void ViewVer2::showComments() {
    for (const auto& row : m_commentList) row->dispose();
    m_commentList.clear();
    m_replyTf->setText(QString::number(m_commentDataList.size()));
    CommuListData::List ordered = m_commentDataList;
    // Sorts a copy, so the kept list stays in the order of arrival. The sort is stable: steps 2,
    // 1, 1 become 1, 1, 2 with the two equal ones in the order they came.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CommuListData& a, const CommuListData& b) { return a.boardStep < b.boardStep; });
    if (layout().onePanel) {
        showCommentsInPanel(ordered);
        return;
    }
    // Each card starts COMMENT_OVERLAP above the bottom of the one before it, so a first card 100
    // high puts the second at 97 less the overlap.
    double y = -3;
    for (const CommuListData& record : ordered) {
        auto row = std::make_shared<CommentVer2>();
        row->setData(record);
        row->setX(0);
        row->setY(y);
        m_commentScrollPanel->addChild(row);
        m_commentList.append(row);
        y += row->bgHeight() - COMMENT_OVERLAP;
    }
    const double countBottom = m_viewInfoIconMc->y() + m_viewInfoIconMc->height();
    // The ground ends 20 below the count line, exactly where the comment window starts.
    m_bg->setHeight(countBottom + 20 - m_bg->y());
    // Made at the first layout and used again for later ones, where only the comments inside have
    // changed.
    if (!m_scroller) {
        m_scroller = std::make_shared<rt::TouchScroller>();
        m_scroller->setName(QStringLiteral("scroller"));
    }
    const double top = countBottom + 20;
    // A post long enough to reach the field leaves the comments no room rather than a negative one.
    const double height = std::max(0.0, FIELD_Y - top);
    // The desktop form scrolls the comments in the same window until it lays the post out as one panel.
    const SettingTouchScroll::Viewport window{0, top, 750, height};
    SettingTouchScroll::setDefault(*m_scroller, m_commentScrollPanel, *this, window, window, false);
    // Added again after the scroller is set up, so that the field stays above the comments.
    addChild(m_writeCommentField);
}

// Desktop: the comments under the comment field in the post's panel, which scrolls by lines: each
// comment adds the lines its height covers (one at least), then one more, and the lines a long
// text pushed the field down (so the last comment of a long post can be reached).
void ViewVer2::showCommentsInPanel(const CommuListData::List& ordered) {
    // Rests on showPost having placed the field: one at y 500 and 80 high puts the first comment
    // at 600. Unlike on the phone, the cards follow one another without overlap.
    double y = m_writeCommentField->y() + m_writeCommentField->height() + COMMENTS_GAP;
    int lines = 0;
    for (const CommuListData& record : ordered) {
        auto row = std::make_shared<CommentVer2>();
        row->setData(record);
        row->setPosition(COMMENTS_X, y);
        m_panel->addChild(row);
        m_commentList.append(row);
        y += row->bgHeight();
        lines += std::max(1, int(std::ceil(row->bgHeight() / LINE_HEIGHT)));
    }
    // The ground is itself part of the panel, so its old height would count in the panel's.
    // Shrinking it first lets the panel be measured by its other parts; otherwise the ground would
    // grow by BG_PAD at each rebuild and never get shorter after a removal.
    m_bg->setHeight(1);
    m_bg->setHeight(m_panel->height() + BG_PAD);
    // Comments of 0.5, 1 and 2.2 line heights add 1, 1 and 3, so the maximum is 6 when the text
    // pushed nothing down. With no comments it is 1 plus the text's lines.
    m_pane->setMaximum(lines + 1 + m_textLines);
}

// Does nothing on the phone, where no pane is made and the touch scroller moves the comments.
void ViewVer2::scrollEH(int delta) {
    if (!isDisposed() && m_pane) m_pane->scrollEH(delta);
}

void ViewVer2::onLike() {
    if (isDisposed()) return;
    if (m_keepMemIdx == ownIdx()) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::NO_SELF_LIKE));
        return;
    }
    // Read before the frame changes, as it also decides which event goes out at the end.
    const bool liking = m_likeBtn->currentFrame() == 1;
    if (liking) {
        auto heart = std::make_shared<HeartMotion>();
        heart->setName(QStringLiteral("heart"));
        // On the desktop the heart goes into the panel and scrolls with the post, on the phone it
        // lies on the view. The place from the layout counts within that parent.
        heart->setPosition(layout().heart.x(), layout().heart.y());
        (layout().onePanel ? *m_panel : static_cast<rt::DisplayObjectContainer&>(*this)).addChild(heart);
        heart->start();
        // Each like starts a heart of its own, and all are held until the view is disposed.
        m_hearts.append(heart);
        m_likeBtn->gotoAndStop(2);
        m_likeTf->setText(QString::number(LikeCountRules::shown(m_keepData.likeCnt, m_keepData.isLike, true)));
    } else {
        m_likeBtn->gotoAndStop(1);
        m_likeTf->setText(QString::number(LikeCountRules::shown(m_keepData.likeCnt, m_keepData.isLike, false)));
    }
    // Tells listeners that the like look was toggled, without saying which way; the direction and
    // the board index go in the page event after it.
    rt::Event change(CommunityView::EVENT_LIKE_CHANGE, true);
    dispatchEvent(change);
    page(liking ? CommunityView::EVENT_LIKE : CommunityView::EVENT_LIKE_OFF, m_keepBoardIdx);
}

void ViewVer2::onMenu() {
    if (isDisposed()) return;
    closeMenu();
    const bool own = m_keepMemIdx == ownIdx();
    if (!ZelCtrl::gi().isMobile) {
        // The desktop form's own small menu, under the menu button.
        m_menu = std::make_shared<DotMenu>();
        m_menu->setPosition(m_rowMenuBtn->x() + m_rowMenuBtn->width() - DotMenu::WIDTH, m_rowMenuBtn->y() + m_rowMenuBtn->height());
        m_panel->addChild(m_menu); // beside its button, scrolled with it
        m_menu->openMenu(own ? DotMenu::FOR_ME : DotMenu::FOR_YOU, m_keepData);
        m_menu->addEventListener(CommunityView::EVENT_DOT_MENU_OK, this, &ViewVer2::onDotMenuOk);
        return;
    }
    m_subMenu = std::make_shared<CommonSubMenu>();
    m_subMenu->setName(QStringLiteral("subMenu"));
    addChild(m_subMenu);
    // The submenu answers with one of these strings, which act compares with the same constants.
    m_subMenu->make(own ? QStringList{CommunityView::M_UPDATE, CommunityView::M_DELETE} : QStringList{CommunityView::M_REPORT});
    m_subMenu->addEventListener(rt::Event::COMPLETE, this, &ViewVer2::onMenuComplete);
}

// Covers the menus of both forms, of which one at most is open. Listeners go before the menu is
// disposed, so a menu being closed cannot call back.
void ViewVer2::closeMenu() {
    if (m_menu) {
        m_menu->removeEventListener(CommunityView::EVENT_DOT_MENU_OK, this, &ViewVer2::onDotMenuOk);
        m_menu->dispose();
        m_menu.reset();
    }
    if (!m_subMenu) return;
    m_subMenu->removeEventListener(rt::Event::COMPLETE, this, &ViewVer2::onMenuComplete);
    m_subMenu->dispose();
    m_subMenu.reset();
}

void ViewVer2::onDotMenuOk() {
    if (!m_menu) return;
    // This copy outlives closeMenu, which resets the member, so the flags can still be read.
    const auto menu = m_menu;
    closeMenu();
    if (menu->isUpdateOk) act(CommunityView::M_UPDATE);
    else if (menu->isDeleteOk) act(CommunityView::M_DELETE);
    else if (menu->isReportOk) act(CommunityView::M_REPORT);
}

// The event's target is the card it came from; a target of another type is ignored. Despite its
// name, the method called here serves the desktop too.
void ViewVer2::onRemoveComment(rt::Event& event) {
    if (const auto* row = event.targetAs<CommentVer2>()) removeCommentMobile(row->data());
}

void ViewVer2::onMenuComplete() {
    if (!m_subMenu) return;
    // Read before closeMenu disposes the submenu and lets go of it.
    const QString select = m_subMenu->select();
    closeMenu();
    act(select);
}

// Both menus end here, the desktop's flags having been turned into the same strings. A string that
// matches none of the three does nothing.
void ViewVer2::act(const QString& select) {
    if (select == CommunityView::M_UPDATE) {
        page(CommunityView::EVENT_GO_UPDATE, m_keepData);
    } else if (select == CommunityView::M_DELETE) {
        page(CommunityView::EVENT_DELETE, m_keepBoardIdx);
        rt::Event remove(CommunityView::EVENT_REMOVE_KEEP, true);
        dispatchEvent(remove);
    } else if (select == CommunityView::M_REPORT) {
        page(CommunityView::EVENT_REPORT, m_keepBoardIdx);
    }
}

void ViewVer2::onMember() {
    page(CommunityView::EVENT_SHOW_MEM, m_keepMemIdx);
}

// Works once: the listener goes at the first click, so a quick second one cannot ask to go back
// again. dispose relies on the flag to know that the listener is already gone.
void ViewVer2::onPrev() {
    if (!m_prevListening) return;
    m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ViewVer2::onPrev);
    m_prevListening = false;
    page(CommunityView::EVENT_GO_PREV);
}

// Asks the screen to open the same post again, with the record kept here.
void ViewVer2::refreshUpdate() {
    if (isDisposed()) return;
    page(CommunityView::EVENT_GO_VIEW, m_keepData);
}

void ViewVer2::removeCommentMobile(const CommuListData& comment) {
    if (isDisposed()) return;
    // Comments are matched by board index. One no longer in the list ends the call here, so a
    // repeated event sends no second delete request.
    const auto at = std::find_if(m_commentDataList.begin(), m_commentDataList.end(),
                                 [&comment](const CommuListData& each) { return each.boardIdx == comment.boardIdx; });
    if (at == m_commentDataList.end()) return;
    m_commentDataList.erase(at);
    showComments();
    CommunityProxy::requestCommentDelete(comment.boardIdx, comment.memIdx);
}

void ViewVer2::dispose() {
    // A second call must stop here, as the lines below use parts that the first one has given up.
    if (isDisposed()) return;
    closeMenu();
    if (m_prevListening) m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ViewVer2::onPrev);
    m_prevListening = false;
    m_rowMenuBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ViewVer2::onMenu);
    m_memInfoBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ViewVer2::onMember);
    m_likeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &ViewVer2::onLike);
    removeEventListener(CommunityView::EVENT_REMOVE_COMMENT, this, &ViewVer2::onRemoveComment);
    for (const auto& row : m_commentList) row->dispose();
    m_commentList.clear();
    for (const auto& heart : m_hearts) heart->dispose();
    m_hearts.clear();
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    if (m_writeCommentField) m_writeCommentField->dispose();
    // The scroller is there only after a phone layout and the pane only on the desktop, so each is
    // checked.
    if (m_scroller) m_scroller->removeAllListeners();
    m_scroller.reset();
    if (m_pane) m_pane->dispose();
    m_pane.reset();
    SymbolView::dispose();
}

} // namespace zel
