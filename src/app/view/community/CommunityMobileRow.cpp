/*
 * Shows one record as a board-list row and turns clicks on its body, menu button and member button
 * into events for the surrounding list. setData does the whole layout: the text decides the
 * height, then come the level line, the counts and the avatar. It keeps a copy of the record, and
 * the menu event, the member event and doView read that copy, so they need setData to have run.
 * The body button's height doubles as the row height, which is why it is resized together with the
 * background.
 */
#include "app/view/community/CommunityMobileRow.h"

#include "app/consts/CommunityView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/LimitFunction.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "app/view/community/LevelLine.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <QStringList>

namespace zel {

CommunityMobileRow::CommunityMobileRow() : Row(SYMBOL) {
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    m_dateTf = part<rt::TextField>(QStringLiteral("dateTf"));
    m_contentTf = part<rt::TextField>(QStringLiteral("contentTf"));
    m_lvTf = part<rt::TextField>(QStringLiteral("lvTf"));
    m_viewTf = part<rt::TextField>(QStringLiteral("viewTf"));
    m_likeTf = part<rt::TextField>(QStringLiteral("likeTf"));
    m_replyTf = part<rt::TextField>(QStringLiteral("replyTf"));
    m_bg = part(QStringLiteral("bg"));
    m_viewBtn = part(QStringLiteral("viewBtn"));
    m_viewInfoIconMc = part(QStringLiteral("viewInfoIconMc"));
    m_likeBtn = part<rt::MovieClip>(QStringLiteral("likeBtn"));
    m_menuBtn = part(QStringLiteral("menuBtn"));
    m_newIcon = part<rt::MovieClip>(QStringLiteral("newIcon"));
    m_viewMemInfoBtn = part(QStringLiteral("viewMemInfoBtn"));
    TfAsister::sizeAndLetterSpacing(*m_nickTf, 29, -0.8);
    TfAsister::sizeAndLetterSpacing(*m_dateTf, 24, -0.2);
    TfAsister::sizeAndLetterSpacing(*m_lvTf, 28, -2);
    m_viewBtn->addEventListener(rt::MouseEvent::CLICK, this, &CommunityMobileRow::onBody);
    m_menuBtn->addEventListener(rt::MouseEvent::CLICK, this, &CommunityMobileRow::onMenu);
    m_viewMemInfoBtn->addEventListener(rt::MouseEvent::CLICK, this, &CommunityMobileRow::onMember);
    m_listening = true;
}

CommunityMobileRow::~CommunityMobileRow() = default;

// Expects a freshly built row: the shifts below start from the positions drawn in the symbol, and
// each call makes and adds a new avatar.
void CommunityMobileRow::setData(const CommuListData& record) {
    m_keepData = record;
    setName(QStringLiteral("row") + record.boardIdx);
    // Preview: the whole text when it fits four lines, else its first four lines and "...더보기".
    m_contentTf->setText(record.content);
    // The line count comes from the field's own wrapping, so the full text has to be set before it
    // is read. Exactly four lines still fit. From five on, the count line and background stay
    // where the symbol has them, and value(i) gives an empty line if contentPre holds fewer than
    // four.
    if (m_contentTf->numLines() > PREVIEW_LINES) {
        QStringList lines;
        for (int i = 0; i < PREVIEW_LINES; ++i) lines << record.contentPre.value(i);
        m_contentTf->setText(lines.join(QLatin1Char('\n')) + MORE);
    } else {
        // A text at y 100 with a text height of 60 gets a field 70 high, so the count line goes to
        // 100 + 70 + 47 = 217 and the background ends at 217 + 25 + 38 = 280.
        m_contentTf->setHeight(m_contentTf->textHeight() + 10);
        const double countY = m_contentTf->y() + m_contentTf->height() + COUNT_GAP;
        // Taken before the icons move, since it is the distance from their old place. The count
        // fields and the heart move by the same amount and so keep their own offsets from the
        // icons.
        const double shift = countY - m_viewInfoIconMc->y();
        m_viewInfoIconMc->setY(countY);
        for (const auto& field : {m_viewTf, m_likeTf, m_replyTf}) field->setY(field->y() + shift);
        m_likeBtn->setY(m_likeBtn->y() + shift);
        m_bg->setHeight(countY + COUNT_LINE_H + BG_PAD);
        m_viewBtn->setHeight(m_bg->height());
    }
    // Heart and menu on the board only; the heart only shows the state.
    const bool onBoard = CommunityValue::gi().isMainBoard;
    m_likeBtn->gotoAndStop(record.isLike ? 2 : 1);
    m_likeBtn->setVisible(onBoard);
    m_menuBtn->setVisible(onBoard);
    // Writer and level line.
    m_nickTf->setText(record.nickName);
    // The returned stones are kept so that dispose can let go of them.
    m_stones = LevelLine::draw(*this, *m_nickTf, *m_lvTf, record.levelNm, record.levelStep, 3);
    // Counts, each only when the record has it; the icons with the comment count.
    m_viewInfoIconMc->setVisible(false);
    // A count missing from the record leaves its field with the text it already had.
    if (record.hasViewCnt) m_viewTf->setText(record.viewCnt);
    if (record.hasLikeCnt) m_likeTf->setText(record.likeCnt);
    if (record.hasReplyCnt) {
        m_replyTf->setText(record.replyCnt);
        m_viewInfoIconMc->setVisible(true);
    }
    // The mark needs both a topIdx of -1 and isNew. Frame 1 is for a post written by an admin,
    // frame 2 for any other writer, and adding the icon again lifts it above the row's other
    // children.
    if (record.topIdx == -1 && record.isNew) {
        m_newIcon->gotoAndStop(ZelCtrl::gi().isAdmin(record.memIdx) ? 1 : 2);
        m_newIcon->setVisible(true);
        addChild(m_newIcon);
    }
    m_cha = std::make_shared<Cha>(true);
    m_cha->setName(QStringLiteral("cha"));
    // The avatar takes no mouse input, and the member button is added again after it, so the
    // button lies on top and receives the click.
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    addChild(m_cha);
    // The figure fills its box (its offset would be scaled with it), so the box itself is placed.
    m_cha->setPosition(AVATAR_X, AVATAR_Y);
    m_cha->setYourEmblems(record.emblemInfoIdx, 0, 0, AVATAR_W, AVATAR_H);
    addChild(m_viewMemInfoBtn);
    m_dateTf->setText(record.date);
}

double CommunityMobileRow::getRowHeight() const {
    return m_viewBtn ? m_viewBtn->height() : 0;
}

void CommunityMobileRow::send(const QString& type) {
    rt::Event event(type, true);
    dispatchEvent(event);
}

void CommunityMobileRow::onBody() {
    // A refused check ends the click here, before the row becomes the kept row.
    if (!LimitFunction::checkCommunity()) return;
    // The row is kept first, so that whoever handles CHECK_VIEW already finds it as the kept row.
    send(CommunityView::EVENT_KEEP_ROW);
    send(QStringLiteral("CHECK_VIEW"));
}

void CommunityMobileRow::doView() {
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT,
                                korvane7::CustomEventData(CommunityView::EVENT_GO_VIEW, m_keepData));
    dispatchEvent(event);
}

void CommunityMobileRow::onMenu() {
    // The record holds the member index as text, so the logged-in member's number is turned into
    // text for the comparison: 57 matches "57".
    const bool own = m_keepData.memIdx == QString::number(ZelCtrl::gi().memIdx);
    const QString kind = own ? EVENT_MY_SUB_MENU : EVENT_SUB_MENU;
    const QStringList entries = own ? QStringList{CommunityView::M_UPDATE, CommunityView::M_DELETE}
                                    : QStringList{CommunityView::M_REPORT};
    // The shared rowData is set before either event goes out, so handlers of the menu can read the
    // record this row stands for.
    CommunityValue::gi().rowData = m_keepData;
    send(CommunityView::EVENT_KEEP_ROW);
    korvane7::CustomEvent menu(CommunityView::EVENT_ROW_MENU, korvane7::CustomEventData(kind, entries));
    dispatchEvent(menu);
}

void CommunityMobileRow::onMember() {
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT,
                                korvane7::CustomEventData(CommunityView::EVENT_SHOW_MEM, m_keepData.memIdx));
    dispatchEvent(event);
}

void CommunityMobileRow::dispose() {
    // The flag lets the listeners be removed once, so a repeated call skips this block.
    if (m_listening) {
        m_viewBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CommunityMobileRow::onBody);
        m_menuBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CommunityMobileRow::onMenu);
        m_viewMemInfoBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CommunityMobileRow::onMember);
        m_listening = false;
    }
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    m_stones.clear();
    Row::dispose();
}

} // namespace zel
