/*
 * Holds the picked lesson of a row list and turns button clicks into study, reset and back
 * actions. A row handed to takeRow() is heard for EVENT_OPEN; onRowOpen() makes it the selected
 * row, sets the buttons by its figures and copies its long-study flag. onButton() then acts on
 * that selection: default study goes straight to startSelected() in easy mode and through the
 * chooser otherwise, while long study goes to the form's startLongStudy(). Leaving the page can
 * dispose it in the middle of a call, so the paths that start a study hold the page and the row in
 * local pointers.
 */
#include "app/view/library/LessonPage.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/ZelCtrl.h"
#include "app/view/library/LessonRow.h"
#include "app/view/library/SelectNewType.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MouseEvent.h"

namespace zel {

LessonPage::LessonPage(const QString& symbol, bool canReset) : SymbolView(symbol) {
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_dStudyBtn = part(QStringLiteral("dStudyBtn"));
    m_lStudyBtn = part(QStringLiteral("lStudyBtn"));
    m_resetBtn = part(QStringLiteral("resetBtn"));
    // m_listened holds the buttons that carry the click handler at the moment. dispose() walks
    // this list, so a button that gains or loses the handler must be added or removed here too.
    m_listened = {m_prevBtn, m_dStudyBtn, m_lStudyBtn};
    if (canReset) m_listened.append(m_resetBtn);
    else m_resetBtn->setVisible(false);
    for (const auto& button : m_listened) button->addEventListener(rt::MouseEvent::CLICK, this, &LessonPage::onButton);
    // The buttons act on the picked lesson: until one is picked they are dimmed and deaf.
    for (const auto& button : {m_dStudyBtn, m_lStudyBtn, m_resetBtn}) setActive(*button, false);
}

LessonPage::~LessonPage() = default;

void LessonPage::takeRow(const std::shared_ptr<LessonRow>& row) {
    row->addEventListener(LessonRow::EVENT_OPEN, this, &LessonPage::onRowOpen);
    m_rows.append(row);
}

// Alpha shows the state, and the mouse flags enforce it. mouseChildren is switched as well,
// because a container's children could still take clicks with only its own mouse input off.
void LessonPage::setActive(rt::DisplayObject& button, bool active) {
    button.setAlpha(active ? 1.0 : DIMMED_ALPHA);
    if (auto* interactive = dynamic_cast<rt::InteractiveObject*>(&button)) interactive->setMouseEnabled(active);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&button)) container->setMouseChildren(active);
}

void LessonPage::onRowOpen(rt::Event& event) {
    if (!isPick()) return;
    std::shared_ptr<LessonRow> picked;
    for (const auto& row : m_rows)
        if (row.get() == event.currentTarget()) picked = row;
    if (!picked) return;
    // A row with progress 100 and master 40 leaves default study dimmed and long study active; at
    // 100 and 100 only reset (where shown) can be pressed.
    setActive(*m_dStudyBtn, picked->dPer() != 100);
    setActive(*m_lStudyBtn, picked->lPer() != 100);
    setActive(*m_resetBtn, true);
    for (const auto& row : m_rows)
        if (row != picked) row->closeMenu();
    picked->select();
    m_selectedRow = picked;
    m_isPossibleLstudy = picked->isPossibleLstudy();
}

// The row clears its own figures, but the page keeps a copy of the long-study flag and has set its
// buttons by the old figures, so both are brought in line here. The long-study button becomes
// active again since master is now 0, yet pressing it opens the EMPTY_L_STUDY popup.
void LessonPage::resetRow(const QString& code) {
    for (const auto& row : m_rows)
        if (row->code() == code) row->reset();
    if (m_selectedRow && m_selectedRow->code() == code) {
        m_isPossibleLstudy = false;
        setActive(*m_dStudyBtn, true);
        setActive(*m_lStudyBtn, true);
    }
}

void LessonPage::report(const QString& eventName, const QString& code) {
    korvane7::CustomEvent event(LibraryView::LIB_CUSTOM_EVENT, korvane7::CustomEventData(eventName, code));
    dispatchEvent(event);
}

void LessonPage::onButton(rt::MouseEvent& event) {
    const auto* pressed = event.currentTarget();
    if (pressed == m_prevBtn.get()) {
        // The handler goes before the report is sent, so a second click cannot ask to go back
        // twice. Taking the button off m_listened keeps dispose() from removing the handler again.
        m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &LessonPage::onButton);
        m_listened.removeAll(m_prevBtn);
        report(LibraryView::EVENT_GO_PREV);
        return;
    }
    if (!m_selectedRow) return;
    if (pressed == m_dStudyBtn.get()) defaultStudy();
    else if (pressed == m_lStudyBtn.get()) longStudy();
    else if (pressed == m_resetBtn.get()) report(LibraryView::EVENT_RESET_LESSON, m_selectedRow->code());
}

void LessonPage::defaultStudy() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The mode is set before the chooser opens, so it already holds when onChooserOk() leads to
    // startSelected().
    ctrl.isSL = false;
    if (ctrl.isEasyMode) startSelected();
    else makeNewType();
}

void LessonPage::longStudy() {
    if (!m_isPossibleLstudy) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN,
                                         PopupData(PopupData::NONE, PopupMsg::gi().getMsg(PopupMsg::EMPTY_L_STUDY)));
        return;
    }
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.isSL = true;
    ctrl.lastSelectLesson = m_selectedRow->lessonName();
    // The study start tears this page down inside the call.
    const auto self = sharedAs<LessonPage>();
    // dispose() empties m_rows and m_selectedRow, so this copy keeps the row behind the reference
    // alive until startLongStudy() returns.
    const std::shared_ptr<LessonRow> row = m_selectedRow;
    startLongStudy(*row);
}

void LessonPage::makeNewType() {
    if (isDisposed()) return;
    // A chooser still open is closed first, so the page has one at most.
    closeChooser();
    m_chooser = std::make_shared<SelectNewType>();
    placeChooser(*m_chooser);
    m_chooser->addEventListener(SelectNewType::EVENT_SELECTED_TYPE, this, &LessonPage::onChooserOk);
    m_chooser->addEventListener(SelectNewType::EVENT_CLOSE, this, &LessonPage::onChooserClose);
    addChild(m_chooser);
}

void LessonPage::closeChooser() {
    // Moving the pointer out leaves m_chooser null before anything else runs, so a nested or
    // repeated call returns at once. The local copy keeps the chooser alive until its handlers are
    // off and it is disposed.
    const std::shared_ptr<SelectNewType> chooser = std::move(m_chooser);
    if (!chooser) return;
    chooser->removeEventListener(SelectNewType::EVENT_SELECTED_TYPE, this, &LessonPage::onChooserOk);
    chooser->removeEventListener(SelectNewType::EVENT_CLOSE, this, &LessonPage::onChooserClose);
    chooser->dispose();
}

void LessonPage::onChooserOk() { startSelected(); }
void LessonPage::onChooserClose() { closeChooser(); }

void LessonPage::startSelected() {
    closeChooser();
    if (!m_selectedRow || isDisposed()) return;
    // The report may lead to this page being disposed, so the page and the row are held until
    // dispatch is over. lastSelectLesson is written first, so listeners to the event already see
    // the new name.
    const auto self = sharedAs<LessonPage>();
    const std::shared_ptr<LessonRow> row = m_selectedRow;
    ZelCtrl::gi().lastSelectLesson = row->lessonName();
    report(LibraryView::EVENT_SELECT_LESSON, row->code());
}

void LessonPage::dispose() {
    if (isDisposed()) return;
    for (const auto& button : m_listened) button->removeEventListener(rt::MouseEvent::CLICK, this, &LessonPage::onButton);
    m_listened.clear();
    closeChooser();
    // Rows are unhooked and disposed while the list still holds them; only then are the list and
    // the selection let go.
    for (const auto& row : m_rows) {
        row->removeEventListener(LessonRow::EVENT_OPEN, this, &LessonPage::onRowOpen);
        row->dispose();
    }
    m_rows.clear();
    m_selectedRow.reset();
    SymbolView::dispose();
}

} // namespace zel
