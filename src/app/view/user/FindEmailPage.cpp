#include "app/view/user/FindEmailPage.h"

#include "app/consts/PopupMsg.h"
#include "app/consts/UserView.h"
#include "app/view/assistant/StageTfAdapter.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

FindEmailPage::FindEmailPage(const QString& name, bool findsPassword)
    : UserPage(name), m_name(name), m_findsPassword(findsPassword) {
    sectionName = name;
    m_emailPanel = part(QStringLiteral("emailPanel"));
    if (findsPassword) m_idPanel = part(QStringLiteral("idPanel"));
    m_confirmBtn = part(QStringLiteral("confirmBtn"));
    m_buttons = {m_emailPanel, m_confirmBtn, part(QStringLiteral("prevBtn")), part(QStringLiteral("goJoinBtn")),
                 part(QStringLiteral("goFindPwBtn")), part(QStringLiteral("goLoginBtn"))};
    if (m_idPanel) m_buttons.append(m_idPanel);
    m_motion.addBtns({m_confirmBtn});
    m_makeFields = rt::TimerHandle::timeout(MAKE_FIELDS_MS, [this] { makeFields(); }, this);
    m_addListeners = rt::TimerHandle::timeout(ADD_LISTENERS_MS, [this] { listen(true); }, this);
}

void FindEmailPage::makeFields() {
    if (isDisposed() || m_emailTf) return;
    rt::Stage* onStage = stage();
    const std::shared_ptr<rt::Stage> stagePtr = onStage ? onStage->sharedAs<rt::Stage>() : nullptr;
    const QList<StageTfData> presets = StageTfAdapter::setStageTf(m_name, true);
    if (!stagePtr || presets.size() < (m_findsPassword ? 2 : 1)) {
        korvane7::Log::send(m_name + QStringLiteral(": no fields"));
        return;
    }
    if (m_findsPassword) {
        m_idTf = StageTfAdapter::matchTf(presets.at(0), stagePtr);
        m_emailTf = StageTfAdapter::matchTf(presets.at(1), stagePtr);
    } else {
        m_emailTf = StageTfAdapter::matchTf(presets.at(0), stagePtr);
    }
}

void FindEmailPage::listen(bool on) {
    if (on == m_listening || (on && (isDisposed() || !m_emailTf))) return;
    m_listening = on;
    for (const auto& field : {m_idTf, m_emailTf}) {
        if (!field) continue;
        if (on) field->addEventListener(rt::FocusEvent::FOCUS_IN, this, &FindEmailPage::onFocus);
        else field->removeEventListener(rt::FocusEvent::FOCUS_IN, this, &FindEmailPage::onFocus);
    }
    for (const auto& button : m_buttons) {
        if (on) button->addEventListener(rt::MouseEvent::CLICK, this, &FindEmailPage::onButton);
        else button->removeEventListener(rt::MouseEvent::CLICK, this, &FindEmailPage::onButton);
    }
}

void FindEmailPage::setFieldsVisible(bool visible) {
    for (const auto& field : {m_idTf, m_emailTf})
        if (field) field->setVisible(visible);
}

void FindEmailPage::sendUp(const QString& eventName, std::any payload) {
    listen(false);
    setFieldsVisible(false);
    korvane7::CustomEvent event(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(eventName, std::move(payload)));
    dispatchEvent(event);
}

// A field's first focus clears its prompt; later ones keep what was typed.
void FindEmailPage::onFocus(rt::Event& event) {
    if (event.currentTarget() == m_idTf.get() && !m_isFirstIdFocus) {
        m_isFirstIdFocus = true;
        m_idTf->setText(QStringLiteral(""));
    } else if (event.currentTarget() == m_emailTf.get() && !m_isFirstEmailFocus) {
        m_isFirstEmailFocus = true;
        m_emailTf->setText(QStringLiteral(""));
    }
}

void FindEmailPage::onButton(rt::Event& event) {
    if (isDisposed() || !m_listening) return;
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
        sendUp(UserView::EVENT_FIND_PW, QStringList{m_idTf->text(), m_emailTf->text(), QString(), QString()});
        return;
    }
    if (!m_isFirstEmailFocus) {
        sendUp(UserView::MAKE_POPUP, QStringList{QStringLiteral("PASS"), PopupMsg::gi().getMsg(PopupMsg::PLZ_INPUT_EMAIL)});
        return;
    }
    sendUp(UserView::EVENT_FIND_ID, QStringList{m_emailTf->text(), QString(), QString()});
}

void FindEmailPage::finishClosePopup(const QString&) {
    if (isDisposed()) return;
    listen(true);
    setFieldsVisible(true);
}

void FindEmailPage::dispose() {
    if (isDisposed()) return;
    m_makeFields.reset();
    m_addListeners.reset();
    listen(false);
    for (auto* field : {&m_idTf, &m_emailTf}) {
        if (*field) (*field)->dispose();
        field->reset();
    }
    m_motion.removeBtns();
    UserPage::dispose();
}

} // namespace zel
