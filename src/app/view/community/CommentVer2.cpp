/*
 * Builds one comment row from the drawing of the current form, fills it from a record and reports
 * the member's clicks as events. The constructor finds the parts and sets listeners; setData()
 * then lays out text, level stones and avatar, and keeps the record that later events draw on. The
 * menu button takes two paths: the desktop opens a DotMenu inside the row and turns its answer
 * into an event, while the phone stores the record in CommunityValue and asks for a menu by event.
 * dispose() undoes the listeners and the parts added here.
 */
#include "app/view/community/CommentVer2.h"

#include "app/consts/CommunityView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "app/view/community/DotMenu.h"
#include "app/view/community/LevelLine.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

#include <QRectF>
#include <QStringList>

namespace zel {

namespace {

// The row's drawing and the numbers of its parts, by form.
struct Layout {
    QString symbol;
    double dateSize, dateSpacing, nickSize, nickSpacing, lvSize, lvSpacing;
    double stoneSize, stoneDrop;
    QRectF avatar;
    bool masked; // the phone's avatar lies under a mask
};

// Both layouts are built once, on the first call, but the choice between them is made on every
// call from isMobile.
const Layout& layout() {
    static const Layout phone{CommentVer2::SYMBOL, 24, 0, 25, -1, 23, -1.5, LevelLine::STONE_SIZE, 3, QRectF(43, 62, 81, 97), true};
    static const Layout desktop{QStringLiteral("CommentVer2Desktop"), 12, -0.5, 14, -0.8, 14, -0.8, 16, 3, QRectF(74, 30, 84, 102), false};
    return ZelCtrl::gi().isMobile ? phone : desktop;
}

} // namespace

CommentVer2::CommentVer2() : Row(layout().symbol) {
    m_contentTf = part<rt::TextField>(QStringLiteral("contentTf"));
    m_dateTf = part<rt::TextField>(QStringLiteral("dateTf"));
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    m_lvTf = part<rt::TextField>(QStringLiteral("lvTf"));
    m_bg = part(QStringLiteral("bg"));
    m_rowMenuBtn = part(QStringLiteral("rowMenuBtn"));
    m_memInfoBtn = part(QStringLiteral("memInfoBtn"));
    m_cmtBtn = part(QStringLiteral("cmtBtn"));
    // Stays null on the desktop, which is why setData() tests it before masking the figure.
    if (layout().masked) m_chaMask = part(QStringLiteral("chaMask"));
    m_cmtBtn->setVisible(false);
    const Layout& at = layout();
    TfAsister::sizeAndLetterSpacing(*m_dateTf, at.dateSize, at.dateSpacing);
    TfAsister::sizeAndLetterSpacing(*m_nickTf, at.nickSize, at.nickSpacing);
    TfAsister::sizeAndLetterSpacing(*m_lvTf, at.lvSize, at.lvSpacing);
    m_rowMenuBtn->addEventListener(rt::MouseEvent::CLICK, this, &CommentVer2::onMenu);
    m_memInfoBtn->addEventListener(rt::MouseEvent::CLICK, this, &CommentVer2::onMember);
    // Tells dispose() that the two click listeners are set, so they are removed once only.
    m_listening = true;
}

CommentVer2::~CommentVer2() = default;

void CommentVer2::setData(const CommuListData& record) {
    m_keepData = record;
    setName(QStringLiteral("comment") + record.boardIdx);
    m_contentTf->setText(record.content);
    // The field gets its new height before the ground is measured from it. Text 90 high in a field
    // at y 60 makes the field 100 and, from two lines up, the ground 60 + 100 + 30 = 190. A single
    // line keeps the ground as drawn.
    m_contentTf->setHeight(m_contentTf->textHeight() + 10);
    if (m_contentTf->numLines() >= 2) m_bg->setHeight(m_contentTf->y() + m_contentTf->height() + 30);
    m_dateTf->setText(record.date);
    m_dateTf->setWidth(m_dateTf->textWidth() + 10);
    m_nickTf->setText(record.nickName);
    const Layout& at = layout();
    m_stones = LevelLine::draw(*this, *m_nickTf, *m_lvTf, record.levelNm, record.levelStep, at.stoneDrop, at.stoneSize);
    m_cha = std::make_shared<Cha>(true);
    m_cha->setName(QStringLiteral("cha"));
    // The figure takes no mouse input, neither itself nor through its children, so it cannot catch
    // clicks meant for the row's buttons.
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    addChild(m_cha);
    m_cha->setPosition(at.avatar.x(), at.avatar.y()); // the figure fills its box, which is placed itself
    m_cha->setYourEmblems(record.emblemInfoIdx, 0, 0, at.avatar.width(), at.avatar.height());
    if (m_chaMask) m_cha->setMask(m_chaMask);
    // Added again to bring the button above the figure that was just added.
    addChild(m_memInfoBtn);
}

// Includes the growth for long text only once setData() has run.
double CommentVer2::bgHeight() const {
    return m_bg ? m_bg->height() : 0;
}

// Ownership is judged by comparing the record's member id, a string, with the signed-in member's
// number turned into text. It decides between edit and delete or report alone.
void CommentVer2::onMenu() {
    const bool own = m_keepData.memIdx == QString::number(ZelCtrl::gi().memIdx);
    if (!ZelCtrl::gi().isMobile) {
        // The desktop form's own small menu, beside the menu button.
        closeMenu();
        m_menu = std::make_shared<DotMenu>();
        // Lines the menu's right edge up with the button's: a button at x 600 and 30 wide puts
        // that edge at 630. The top sits on the button's lower edge.
        m_menu->setPosition(m_rowMenuBtn->x() + m_rowMenuBtn->width() - DotMenu::WIDTH, m_rowMenuBtn->y() + m_rowMenuBtn->height());
        addChild(m_menu);
        m_menu->openMenu(own ? DotMenu::FOR_ME : DotMenu::FOR_YOU, m_keepData);
        m_menu->addEventListener(CommunityView::EVENT_DOT_MENU_OK, this, &CommentVer2::onDotMenuOk);
        // The row goes above the rows after it, which the menu overlaps.
        if (auto* rows = parent()) rows->setChildIndex(this, rows->numChildren() - 1);
        return;
    }
    const QStringList entries = own ? QStringList{CommunityView::M_UPDATE_REPLY, CommunityView::M_DELETE_REPLY}
                                    : QStringList{CommunityView::M_REPORT_REPLY};
    // The event carries only whose comment it is and the menu entries, so the record must be in
    // the shared value before the dispatch.
    CommunityValue::gi().commentData = m_keepData;
    korvane7::CustomEvent menu(CommunityView::EVENT_ROW_MENU, korvane7::CustomEventData(own ? FOR_ME : FOR_YOU, entries));
    dispatchEvent(menu);
}

// Does nothing without an open menu, so onMenu() and dispose() can call it freely. The listener
// goes before the menu is disposed.
void CommentVer2::closeMenu() {
    if (!m_menu) return;
    m_menu->removeEventListener(CommunityView::EVENT_DOT_MENU_OK, this, &CommentVer2::onDotMenuOk);
    m_menu->dispose();
    m_menu.reset();
}

void CommentVer2::onDotMenuOk() {
    if (!m_menu) return;
    // This second reference keeps the menu alive after closeMenu() drops the member, because its
    // answer flags are read below.
    const auto menu = m_menu;
    closeMenu();
    auto self = sharedAs<CommentVer2>(); // a delete rebuilds the rows, this one among them
    // Only the first flag set, in this order, is acted on.
    if (menu->isReportOk) {
        korvane7::CustomEvent report(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(CommunityView::EVENT_REPORT, m_keepData.boardIdx));
        dispatchEvent(report);
    } else if (menu->isUpdateOk) {
        korvane7::CustomEvent edit(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(CommunityView::EVENT_GO_UPDATE, m_keepData));
        dispatchEvent(edit);
    } else if (menu->isDeleteOk) {
        rt::Event remove(CommunityView::EVENT_REMOVE_COMMENT, true);
        dispatchEvent(remove); // the post view takes this row's comment off and deletes it
    }
}

void CommentVer2::onMember() {
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT,
                                korvane7::CustomEventData(CommunityView::EVENT_SHOW_MEM, m_keepData.memIdx));
    dispatchEvent(event);
}

// Closes an open menu first. On a second call the steps ahead of Row::dispose() find nothing left
// to do.
void CommentVer2::dispose() {
    closeMenu();
    if (m_listening) {
        m_rowMenuBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CommentVer2::onMenu);
        m_memInfoBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CommentVer2::onMember);
        m_listening = false;
    }
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    m_stones.clear();
    Row::dispose();
}

} // namespace zel
