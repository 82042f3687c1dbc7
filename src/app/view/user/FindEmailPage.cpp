/*
 * Runs one form for two searches, with m_findsPassword choosing the panels, the fields and the
 * event sent. The constructor collects the parts and starts m_fields with makeFields(); wire() is
 * the callback that attaches the handlers. A press reaches onButton(), which either focuses a
 * field or leaves through sendUp(). From then on the page waits for finishClosePopup() to give the
 * fields back.
 */
#include "app/view/user/FindEmailPage.h"

#include "app/consts/PopupMsg.h"
#include "app/consts/UserView.h"
#include "app/view/assistant/StageTfAdapter.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

FindEmailPage::FindEmailPage(const QString& name, bool findsPassword)
    : UserPage(name), m_name(name), m_findsPassword(findsPassword),
      m_fields(*this, [this](ListenerSet& listeners) { wire(listeners); }) {
    sectionName = name;
    m_emailPanel = part(QStringLiteral("emailPanel"));
    if (findsPassword) m_idPanel = part(QStringLiteral("idPanel"));
    m_confirmBtn = part(QStringLiteral("confirmBtn"));
    m_buttons = {m_emailPanel, m_confirmBtn, part(QStringLiteral("prevBtn")), part(QStringLiteral("goJoinBtn")),
                 part(QStringLiteral("goFindPwBtn")), part(QStringLiteral("goLoginBtn"))};
    // m_idPanel exists only in the password search; elsewhere it stays null, which is why
    // onButton() checks it before comparing.
    if (m_idPanel) m_buttons.append(m_idPanel);
    m_motion.addBtns({m_confirmBtn});
    m_fields.start([this] { makeFields(); });
}

void FindEmailPage::makeFields() {
    // m_emailTf doubles as the mark that the fields exist, so a repeated call makes no second set.
    if (m_emailTf) return;
    const QList<StageTfData> presets = StageTfAdapter::setStageTf(m_name, true);
    // The count is checked before at() is used: the password search takes preset 0 for the id and
    // 1 for the address, the id search takes 0 for the address.
    if (!m_fields.stage() || presets.size() < (m_findsPassword ? 2 : 1)) {
        korvane7::Log::send(m_name + QStringLiteral(": no fields"));
        return;
    }
    if (m_findsPassword) m_idTf = m_fields.make(presets.at(0));
    m_emailTf = m_fields.make(presets.at(m_findsPassword ? 1 : 0));
}

void FindEmailPage::wire(ListenerSet& listeners) {
    for (const auto& field : m_fields.fields()) listeners.on(field, rt::FocusEvent::FOCUS_IN, this, &FindEmailPage::onFocus);
    for (const auto& button : m_buttons) listeners.on(button, rt::MouseEvent::CLICK, this, &FindEmailPage::onButton);
}

void FindEmailPage::sendUp(const QString& eventName, std::any payload) {
    // The fields step away before the dispatch, so a handler that calls finishClosePopup()
    // straight away gives back fields that are already put away.
    m_fields.stepAway();
    korvane7::CustomEvent event(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(eventName, std::move(payload)));
    dispatchEvent(event);
}

// A field's first focus clears its prompt; later ones keep what was typed.
void FindEmailPage::onFocus(rt::Event& event) {
    // The flags read the other way round from their names: false until the field has had its first
    // focus, true from then on.
    if (event.currentTarget() == m_idTf.get() && !m_isFirstIdFocus) {
        m_isFirstIdFocus = true;
        m_idTf->setText(QStringLiteral(""));
    } else if (event.currentTarget() == m_emailTf.get() && !m_isFirstEmailFocus) {
        m_isFirstEmailFocus = true;
        m_emailTf->setText(QStringLiteral(""));
    }
}

void FindEmailPage::onButton(rt::Event& event) {
    if (isDisposed() || !isListening()) return;
    const auto* pressed = event.currentTarget();
    if (pressed == m_emailPanel.get()) m_emailTf->assignFocus();
    else if (m_idPanel && pressed == m_idPanel.get()) m_idTf->assignFocus();
    else if (pressed == m_confirmBtn.get()) confirm();
    else if (pressed == part(QStringLiteral("prevBtn")).get()) sendUp(UserView::EVENT_GO_PREV);
    else if (pressed == part(QStringLiteral("goJoinBtn")).get()) sendUp(UserView::EVENT_GO_JOIN);
    else if (pressed == part(QStringLiteral("goFindPwBtn")).get()) sendUp(UserView::EVENT_GO_FIND_FRONT, false);
    else if (pressed == part(QStringLiteral("goLoginBtn")).get()) sendUp(UserView::EVENT_GO_LOGIN);
}

void FindEmailPage::confirm() {
    if (m_findsPassword) {
        // The payload goes by position: id, e-mail, mobile number, code. This page leaves the last
        // two empty.
        sendUp(UserView::EVENT_FIND_PW, QStringList{m_idTf->text(), m_emailTf->text(), QString(), QString()});
        return;
    }
    // An untouched field still holds its prompt, so the user is asked for an address instead of
    // the prompt being sent as one.
    if (!m_isFirstEmailFocus) {
        sendUp(UserView::MAKE_POPUP, QStringList{QStringLiteral("PASS"), PopupMsg::gi().getMsg(PopupMsg::PLZ_INPUT_EMAIL)});
        return;
    }
    // The same order without the id: e-mail, mobile number, code.
    sendUp(UserView::EVENT_FIND_ID, QStringList{m_emailTf->text(), QString(), QString()});
}

void FindEmailPage::finishClosePopup(const QString&) {
    if (isDisposed()) return;
    m_fields.giveBack();
}

void FindEmailPage::dispose() {
    // Makes a further call harmless once the page counts as disposed; the base class dispose()
    // therefore comes last, after the page has let go of its own fields and motions.
    if (isDisposed()) return;
    m_fields.dispose();
    m_idTf.reset();
    m_emailTf.reset();
    m_motion.removeBtns();
    UserPage::dispose();
}

} // namespace zel
