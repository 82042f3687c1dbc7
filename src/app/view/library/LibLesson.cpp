#include "app/view/library/LibLesson.h"

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/control/MenuControl.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/library/RowLesson.h"
#include "app/view/library/SelectNewType.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

namespace zel {

LibLesson::LibLesson() : SymbolView(NAME) {
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_dStudyBtn = part(QStringLiteral("dStudyBtn"));
    m_lStudyBtn = part(QStringLiteral("lStudyBtn"));
    m_resetBtn = part(QStringLiteral("resetBtn"));
    m_listened = {m_prevBtn, m_dStudyBtn, m_lStudyBtn};
    // A guest cannot reset a lesson: the button is neither shown nor heard.
    if (ZelCtrl::gi().isGuest) m_resetBtn->setVisible(false);
    else m_listened.append(m_resetBtn);
    for (const auto& button : m_listened) button->addEventListener(rt::MouseEvent::CLICK, this, &LibLesson::onButton);
    // The menu bar acts on the picked lesson: until one is picked its buttons are dimmed and deaf.
    for (const auto& button : {m_dStudyBtn, m_lStudyBtn, m_resetBtn}) setActive(button, false);
}

LibLesson::~LibLesson() = default;

void LibLesson::setData(const LibraryListData::Rows& rows) {
    if (rows.isEmpty() || isDisposed()) return;
    m_panel = std::make_shared<rt::Sprite>();
    m_panel->setName(QStringLiteral("panel"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto row = std::make_shared<RowLesson>();
        row->setData(rows[i]);
        row->setX(ROW_X);
        row->setY(ROW_HEIGHT * static_cast<double>(i));
        row->addEventListener(RowLesson::EVENT_OPEN, this, &LibLesson::onRowOpen);
        m_panel->addChild(row);
        m_rows.append(row);
    }
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    const SettingTouchScroll::Viewport list{0, 171, 750, 941};
    SettingTouchScroll::setDefault(*m_scroller, m_panel, *this, list, list);
    SettingTouchScroll::watchTapVersusDrag(*m_scroller);
    // The chooser, when open, stays above the list.
    if (m_chooser) addChild(m_chooser);
}

void LibLesson::setActive(const std::shared_ptr<rt::DisplayObject>& button, bool active) {
    button->setAlpha(active ? 1.0 : DIMMED_ALPHA);
    if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(button)) interactive->setMouseEnabled(active);
    if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(button)) container->setMouseChildren(active);
}

void LibLesson::onRowOpen(rt::Event& event) {
    if (m_scroller && !SettingTouchScroll::isTap(*m_scroller)) return;
    std::shared_ptr<RowLesson> row;
    for (const auto& r : m_rows)
        if (r.get() == event.currentTarget()) row = r;
    if (!row) return;
    setActive(m_dStudyBtn, row->dPer() != 100);
    setActive(m_lStudyBtn, row->lPer() != 100);
    setActive(m_resetBtn, true);
    for (const auto& other : m_rows)
        if (other != row) other->closeMenu();
    row->openMenu();
    m_selectedRow = row;
    m_isPossibleLstudy = row->isPossibleLstudy();
}

void LibLesson::onButton(rt::MouseEvent& event) {
    const auto* pressed = event.currentTarget();
    if (pressed == m_prevBtn.get()) {
        m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &LibLesson::onButton);
        m_listened.removeAll(m_prevBtn);
        korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT, korvane7::CustomEventData(LibraryView::EVENT_GO_PREV));
        dispatchEvent(report);
        return;
    }
    if (!m_selectedRow) return;
    if (pressed == m_dStudyBtn.get()) shortStudy();
    else if (pressed == m_lStudyBtn.get()) longStudy();
    else if (pressed == m_resetBtn.get()) {
        korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT,
                                     korvane7::CustomEventData(LibraryView::EVENT_RESET_LESSON, m_selectedRow->code()));
        dispatchEvent(report);
    }
}

void LibLesson::shortStudy() {
    if (!MenuControl::gi().isPossibleStudy()) return;
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.isSL = false;
    if (ctrl.isEasyMode) startSelected();
    else makeNewType();
}

void LibLesson::longStudy() {
    if (!m_isPossibleLstudy) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN,
                                         PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::EMPTY_L_STUDY)));
        return;
    }
    if (!MenuControl::gi().isPossibleStudy()) return;
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.isSL = true;
    ctrl.lastSelectLesson = m_selectedRow->lessonName();
    // The study start tears this page down inside the call.
    const auto self = sharedAs<LibLesson>();
    MenuControl::gi().startStudy(true);
}

void LibLesson::makeNewType() {
    if (isDisposed()) return;
    closeChooser();
    m_chooser = std::make_shared<SelectNewType>();
    m_chooser->addEventListener(SelectNewType::EVENT_SELECTED_TYPE, this, &LibLesson::onChooserOk);
    m_chooser->addEventListener(SelectNewType::EVENT_CLOSE, this, &LibLesson::onChooserClose);
    addChild(m_chooser);
}

void LibLesson::closeChooser() {
    const std::shared_ptr<SelectNewType> chooser = std::move(m_chooser);
    if (!chooser) return;
    chooser->removeEventListener(SelectNewType::EVENT_SELECTED_TYPE, this, &LibLesson::onChooserOk);
    chooser->removeEventListener(SelectNewType::EVENT_CLOSE, this, &LibLesson::onChooserClose);
    chooser->dispose();
}

void LibLesson::onChooserOk() { startSelected(); }
void LibLesson::onChooserClose() { closeChooser(); }

void LibLesson::startSelected() {
    closeChooser();
    if (!m_selectedRow) return;
    const auto self = sharedAs<LibLesson>();
    const std::shared_ptr<RowLesson> row = m_selectedRow;
    ZelCtrl::gi().lastSelectLesson = row->lessonName();
    korvane7::CustomEvent report(LibraryView::LIB_CUSTOM_EVENT,
                                 korvane7::CustomEventData(LibraryView::EVENT_SELECT_LESSON, row->code()));
    dispatchEvent(report);
}

void LibLesson::dispose() {
    if (isDisposed()) return;
    for (const auto& button : m_listened) button->removeEventListener(rt::MouseEvent::CLICK, this, &LibLesson::onButton);
    m_listened.clear();
    closeChooser();
    for (const auto& row : m_rows) {
        row->removeEventListener(RowLesson::EVENT_OPEN, this, &LibLesson::onRowOpen);
        row->dispose();
    }
    m_rows.clear();
    m_selectedRow.reset();
    m_scroller.reset();
    m_panel.reset();
    SymbolView::dispose();
}

} // namespace zel
