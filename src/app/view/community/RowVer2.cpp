/*
 * Shows one post record as a card and turns its clicks into bubbling events that the list and the
 * screen act on. setData keeps the record, and the handlers later read it for what they send and
 * for whose post it is. A like changes the card at once and is then reported, while viewing and
 * opening the menu first announce the card itself. The menu hands its answer back through flags,
 * which are read once it has been closed. The isLike flag and the frame of the heart button hold
 * the same state and are changed together.
 */
#include "app/view/community/RowVer2.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/LikeCountRules.h"
#include "app/model/module/LimitFunction.h"
#include "app/model/module/TfAsister.h"
#include "app/view/common/HoverMark.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "app/view/community/DotMenu.h"
#include "app/view/community/HeartMotion.h"
#include "app/view/community/LevelLine.h"
#include "app/view/community/PostPreview.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {

} // namespace

RowVer2::RowVer2() : SymbolView(SYMBOL) {
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    m_lvTf = part<rt::TextField>(QStringLiteral("lvTf"));
    m_dateTf = part<rt::TextField>(QStringLiteral("dateTf"));
    m_viewTf = part<rt::TextField>(QStringLiteral("viewTf"));
    m_likeTf = part<rt::TextField>(QStringLiteral("likeTf"));
    m_replyTf = part<rt::TextField>(QStringLiteral("replyTf"));
    m_contentTf = part<rt::TextField>(QStringLiteral("contentTf"));
    m_likeBtn = part<rt::MovieClip>(QStringLiteral("likeBtn"));
    m_viewBtn = part<rt::MovieClip>(QStringLiteral("viewBtn"));
    m_newIcon = part<rt::MovieClip>(QStringLiteral("newIcon"));
    m_viewMemInfoBtn = part(QStringLiteral("viewMemInfoBtn"));
    m_rowMenuBtn = part(QStringLiteral("rowMenuBtn"));
    m_newIcon->setVisible(false);
    m_hover = std::make_unique<HoverMark>(*this, part(QStringLiteral("hover")));
}

RowVer2::~RowVer2() = default;

// Compared as text, because the record keeps the writer's index as a string and ZelCtrl keeps the
// member's as a number.
bool RowVer2::isOwn() const {
    return m_keepData.memIdx == QString::number(ZelCtrl::gi().memIdx);
}

void RowVer2::setData(const CommuListData& record) {
    m_keepData = record;
    setName(QStringLiteral("row") + record.boardIdx);
    // AboveLimit leaves a text of exactly four lines whole; the fifth line is what brings the cut
    // and the tail.
    PostPreview::show(*m_contentTf, record.content, record.contentPre, PREVIEW_LINES, PostPreview::Cut::AboveLimit, MORE);
    isLike = record.isLike;
    // Frame 1 is the heart not yet liked, frame 2 the liked one. onLike reads this frame back to
    // tell which way a click goes.
    m_likeBtn->gotoAndStop(isLike ? 2 : 1);
    TfAsister::sizeAndLetterSpacing(*m_nickTf, 14, -0.5);
    TfAsister::sizeAndLetterSpacing(*m_lvTf, 14, -0.8);
    m_nickTf->setText(record.nickName);
    m_stones = LevelLine::draw(*this, *m_nickTf, *m_lvTf, record.levelNm, record.levelStep, 3, STONE_SIZE);
    m_dateTf->setText(record.date);
    // The field is fitted to the date just set, with 10 to spare, so the width has to follow the
    // text.
    m_dateTf->setWidth(m_dateTf->textWidth() + 10);
    m_viewTf->setText(record.viewCnt);
    m_likeTf->setText(record.likeCnt);
    m_replyTf->setText(record.replyCnt);
    m_cha = std::make_shared<Cha>(true);
    m_cha->setName(QStringLiteral("cha"));
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    addChild(m_cha);
    // The figure fills its box (its offset would be scaled with it), so the box itself is placed.
    m_cha->setPosition(m_viewMemInfoBtn->x(), m_viewMemInfoBtn->y());
    m_cha->setYourEmblems(record.emblemInfoIdx, 0, 0, CHA_W, CHA_H);
    // A record whose topIdx is not -1 gets no new mark, however recent it is. Frame 1 is for a
    // post written by an admin, frame 2 for everyone else's.
    if (record.topIdx == -1 && record.isNew) {
        m_newIcon->gotoAndStop(ZelCtrl::gi().isAdmin(record.memIdx) ? 1 : 2);
        m_newIcon->setVisible(true);
        addChild(m_newIcon);
    }
    // Added after the figure, so that the button lies over the avatar it belongs to.
    addChild(m_viewMemInfoBtn);
    // Filling the card again must not add the listeners a second time, or one click would send its
    // events twice.
    if (!m_listening) {
        m_viewBtn->addEventListener(rt::MouseEvent::CLICK, this, &RowVer2::onView);
        m_viewMemInfoBtn->addEventListener(rt::MouseEvent::CLICK, this, &RowVer2::onMember);
        m_likeBtn->addEventListener(rt::MouseEvent::CLICK, this, &RowVer2::onLike);
        m_rowMenuBtn->addEventListener(rt::MouseEvent::CLICK, this, &RowVer2::onMenu);
        m_listening = true;
    }
}

// Wraps every page event of the card in the same outer event. The receiver has to unpack the value
// by name: the whole record for viewing and editing, the writer's index for the member page, the
// board index for like, report and delete.
void RowVer2::page(const QString& name, std::any value) {
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(name, std::move(value)));
    dispatchEvent(event);
}

void RowVer2::keep() {
    rt::Event event(CommunityView::EVENT_KEEP_ROW, true);
    dispatchEvent(event);
}

// When checkCommunity refuses, neither event goes out. Otherwise the card is announced first, so
// the list already holds it when the post opens.
void RowVer2::onView() {
    if (isDisposed() || !LimitFunction::checkCommunity()) return;
    keep();
    page(CommunityView::EVENT_GO_VIEW, m_keepData);
}

void RowVer2::onMember() {
    if (isDisposed()) return;
    page(CommunityView::EVENT_SHOW_MEM, m_keepData.memIdx);
}

// The count is worked out from the record's count and like state as loaded, not from the number on
// the card, so toggling back and forth does not add up. likeOff does the same with the opposite
// state.
void RowVer2::likeOn() {
    isLike = true;
    // A quick second like ends the heart still fading from the first, so the card holds one at
    // most.
    if (m_heart) m_heart->dispose();
    m_heart = std::make_shared<HeartMotion>();
    m_heart->setName(QStringLiteral("heart"));
    m_heart->setPosition(m_likeBtn->x(), m_likeBtn->y());
    addChild(m_heart);
    m_heart->start();
    m_likeBtn->gotoAndStop(2);
    m_likeTf->setText(QString::number(LikeCountRules::shown(m_keepData.likeCnt, m_keepData.isLike, true)));
}

void RowVer2::likeOff() {
    isLike = false;
    m_likeBtn->gotoAndStop(1);
    m_likeTf->setText(QString::number(LikeCountRules::shown(m_keepData.likeCnt, m_keepData.isLike, false)));
}

void RowVer2::onLike() {
    if (isDisposed()) return;
    // A member's own post only brings up a notice; heart, count and service stay untouched.
    if (isOwn()) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::NO_SELF_LIKE));
        return;
    }
    // Read before likeOn or likeOff changes the frame, since the event below still needs the old
    // direction.
    const bool liking = m_likeBtn->currentFrame() == 1;
    if (liking) likeOn();
    else likeOff();
    page(liking ? CommunityView::EVENT_LIKE : CommunityView::EVENT_LIKE_OFF, m_keepData.boardIdx);
}

// Goes by isLike where onLike goes by the frame. Both agree because likeOn and likeOff set the two
// together.
void RowVer2::changeLikeOutside() {
    if (isDisposed()) return;
    if (isLike) likeOff();
    else likeOn();
}

void RowVer2::onMenu() {
    if (isDisposed()) return;
    keep();
    // A menu still open is dropped first, so there is never more than one to listen to.
    closeMenu();
    m_menu = std::make_shared<DotMenu>();
    // Lines up the right edges: a button at x 200 and 30 wide puts the menu's right edge at 230,
    // with its top at the button's bottom.
    m_menu->setPosition(m_rowMenuBtn->x() + m_rowMenuBtn->width() - DotMenu::WIDTH, m_rowMenuBtn->y() + m_rowMenuBtn->height());
    addChild(m_menu);
    m_menu->openMenu(isOwn() ? DotMenu::FOR_ME : DotMenu::FOR_YOU, m_keepData);
    m_menu->addEventListener(CommunityView::EVENT_DOT_MENU_OK, this, &RowVer2::onDotMenuOk);
}

void RowVer2::closeMenu() {
    if (!m_menu) return;
    m_menu->removeEventListener(CommunityView::EVENT_DOT_MENU_OK, this, &RowVer2::onDotMenuOk);
    m_menu->dispose();
    m_menu.reset();
}

void RowVer2::onDotMenuOk() {
    if (!m_menu) return;
    // closeMenu resets the member, so this copy keeps the menu alive while its flags are read.
    const auto menu = m_menu;
    closeMenu();
    auto self = sharedAs<RowVer2>(); // a delete drops this card while its events are on their way up
    if (menu->isReportOk) {
        page(CommunityView::EVENT_REPORT, m_keepData.boardIdx);
    } else if (menu->isUpdateOk) {
        page(CommunityView::EVENT_GO_UPDATE, m_keepData);
    } else if (menu->isDeleteOk) {
        page(CommunityView::EVENT_DELETE, m_keepData.boardIdx);
        // Sent after the delete request, because a card already dropped from the screen could no
        // longer bubble the request up to it.
        rt::Event remove(CommunityView::EVENT_REMOVE_KEEP, true);
        dispatchEvent(remove);
    }
}

// The base is disposed last, as the lines before it still work on the drawn parts.
void RowVer2::dispose() {
    if (m_listening) {
        m_viewBtn->removeEventListener(rt::MouseEvent::CLICK, this, &RowVer2::onView);
        m_viewMemInfoBtn->removeEventListener(rt::MouseEvent::CLICK, this, &RowVer2::onMember);
        m_likeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &RowVer2::onLike);
        m_rowMenuBtn->removeEventListener(rt::MouseEvent::CLICK, this, &RowVer2::onMenu);
        m_listening = false;
    }
    closeMenu();
    if (m_heart) m_heart->dispose();
    m_heart.reset();
    if (m_hover) m_hover->detach();
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    m_stones.clear();
    SymbolView::dispose();
}

} // namespace zel
