/*
 * Runs the search by mobile number in two stages, for an id or a password as m_findsPassword says.
 * At first only the number field, and the id field for a password, exist. requestCode() slides the
 * lower part away, and when the slide ends onRowShown() makes the code field, starts the countdown
 * and asks the service for the code. confirm() relies on that order: it takes the code field's
 * existence as the sign that a code was requested. Events and popups leave through sendUp(), which
 * puts the fields away until finishClosePopup().
 */
#include "app/view/user/FindMobilePage.h"

#include "app/consts/PopupMsg.h"
#include "app/consts/UserView.h"
#include "app/model/UserProxy.h"
#include "app/view/assistant/StageTfAdapter.h"
#include "app/view/user/FindIdMobile.h"
#include "app/view/user/FindPwMobile.h"
#include "app/view/user/SmsTimer.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "korvane7/viewControl/Slider.h"
#include "runtime/core/Event.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

FindMobilePage::FindMobilePage(const QString& name, bool findsPassword)
    : UserPage(name), m_name(name), m_findsPassword(findsPassword),
      m_fields(*this, [this](ListenerSet& listeners) { wire(listeners); }) {
    sectionName = name;
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_smsRequestBtn = part(QStringLiteral("smsRequestBtn"));
    m_mobilePanel = part(QStringLiteral("mobilePanel"));
    m_certPanel = part(QStringLiteral("mobileCertPanel"));
    m_goJoinBtn = part(QStringLiteral("goJoinBtn"));
    m_hideLine = part(QStringLiteral("hideLine"));
    m_moveMc = part(QStringLiteral("moveMc"));
    m_confirmBtn = part(QStringLiteral("moveMc.confirmBtn"));
    m_goLoginBtn = part(QStringLiteral("moveMc.goLoginBtn"));
    // The link leads to the other search. onButton() sends m_findsPassword with it: true from the
    // password search, false from the id search.
    m_link = part(findsPassword ? QStringLiteral("moveMc.goFindIdBtn") : QStringLiteral("moveMc.goFindPwBtn"));
    if (findsPassword) part(QStringLiteral("idPanel")); // drawn only: it takes no taps
    // The countdown stands where the symbol keeps its place.
    const auto spot = part(QStringLiteral("smsTimer"));
    m_timer = std::make_shared<SmsTimer>();
    m_timer->setName(QStringLiteral("smsTimer"));
    m_timer->setPosition(spot->x(), spot->y());
    // Inserted while the spot is still a child, since its index is needed; the countdown so takes
    // over its place in the drawing order.
    addChildAt(m_timer, getChildIndex(spot.get()));
    removeChild(spot.get());
    m_motion.addBtns({m_confirmBtn});
    // Both stay hidden until a code is asked for: requestCode() shows the panel, onRowShown() the
    // countdown.
    m_certPanel->setVisible(false);
    m_timer->setVisible(false);
    m_buttons = {m_mobilePanel, m_prevBtn, m_confirmBtn, m_smsRequestBtn, m_certPanel, m_goJoinBtn, m_link, m_goLoginBtn};
    m_fields.start([this] { makeFields(); });
}

void FindMobilePage::makeFields() {
    if (m_mobileTf) return;
    const QList<StageTfData> presets = StageTfAdapter::setStageTf(m_name, true);
    // One preset more than is used here: the last belongs to the code field, which onRowShown()
    // makes later.
    if (!m_fields.stage() || presets.size() < (m_findsPassword ? 3 : 2)) {
        korvane7::Log::send(m_name + QStringLiteral(": no fields"));
        return;
    }
    // In the password search the id takes preset 0 and the number preset 1; in the id search the
    // number takes 0.
    int next = 0;
    if (m_findsPassword) m_idTf = m_fields.make(presets.at(next++));
    m_mobileTf = m_fields.make(presets.at(next));
}

// The code field keeps a listener of its own (m_certListener).
void FindMobilePage::wire(ListenerSet& listeners) {
    listeners.on(m_idTf, rt::FocusEvent::FOCUS_IN, this, &FindMobilePage::onFocus);
    listeners.on(m_mobileTf, rt::FocusEvent::FOCUS_IN, this, &FindMobilePage::onFocus);
    for (const auto& button : m_buttons) listeners.on(button, rt::MouseEvent::CLICK, this, &FindMobilePage::onButton);
}

void FindMobilePage::sendUp(const QString& eventName, std::any payload) {
    m_fields.stepAway();
    korvane7::CustomEvent event(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(eventName, std::move(payload)));
    dispatchEvent(event);
}

// A popup goes out like any other event, so the page stops taking presses until finishClosePopup()
// gives the fields back.
void FindMobilePage::popupOf(const QString& popupCode) {
    sendUp(UserView::MAKE_POPUP, QStringList{QStringLiteral("PASS"), PopupMsg::gi().getMsg(popupCode)});
}

// The number must have been touched, and be digits once commas, hyphens and blanks are out; an
// empty number passes. Requests carry it as typed.
bool FindMobilePage::phoneIsFine() {
    // Checked first, since an untouched field still holds its prompt and would otherwise bring up
    // the message about digits.
    if (!m_isFirstMobileFocus) {
        popupOf(PopupMsg::PLZ_INPUT_MOBLIE);
        return false;
    }
    if (!korvane7::StringTool::isNumber(korvane7::StringTool::getOnlySpelling(m_mobileTf->text()))) {
        popupOf(PopupMsg::PLZ_INPUT_NUMBER);
        return false;
    }
    return true;
}

void FindMobilePage::onFocus(rt::Event& event) {
    const auto* target = event.currentTarget();
    // Each flag turns true at its field's first focus, so the prompt is cleared once and later
    // typing is kept. The id field is null in the id search and the code field is null until its
    // row is shown, hence the checks.
    if (m_idTf && target == m_idTf.get() && !m_isFirstIdFocus) {
        m_isFirstIdFocus = true;
        m_idTf->setText(QStringLiteral(""));
    } else if (target == m_mobileTf.get() && !m_isFirstMobileFocus) {
        m_isFirstMobileFocus = true;
        m_mobileTf->setText(QStringLiteral(""));
    } else if (m_certTf && target == m_certTf.get() && !m_isFirstMobileCertFocus) {
        m_isFirstMobileCertFocus = true;
        m_certTf->setText(QStringLiteral(""));
    }
}

void FindMobilePage::onButton(rt::Event& event) {
    if (isDisposed() || !isListening()) return;
    const auto* pressed = event.currentTarget();
    if (pressed == m_mobilePanel.get()) m_mobileTf->assignFocus();
    else if (pressed == m_certPanel.get()) {
        if (m_certTf) m_certTf->assignFocus(); // the field comes a few frames after the panel
    } else if (pressed == m_smsRequestBtn.get()) requestCode();
    else if (pressed == m_confirmBtn.get()) confirm();
    else if (pressed == m_prevBtn.get()) sendUp(UserView::EVENT_GO_PREV);
    else if (pressed == m_goJoinBtn.get()) sendUp(UserView::EVENT_GO_JOIN);
    else if (pressed == m_goLoginBtn.get()) sendUp(UserView::EVENT_GO_LOGIN);
    else if (pressed == m_link.get()) sendUp(UserView::EVENT_GO_FIND_FRONT, m_findsPassword);
}

void FindMobilePage::requestCode() {
    // phoneIsFine() has already sent the popup when it returns false, so nothing more is reported
    // here.
    if (!phoneIsFine()) return;
    m_certPanel->setVisible(true);
    // A repeated request replaces both sliders; the old pair is disposed first so that it does not
    // go on driving the same parts.
    for (auto* slider : {&m_moveSlider, &m_lineSlider})
        if (*slider) (*slider)->dispose();
    m_moveSlider = std::make_shared<korvane7::Slider>(m_moveMc, QStringLiteral("y"));
    m_lineSlider = std::make_shared<korvane7::Slider>(m_hideLine, QStringLiteral("alpha"));
    // Listening starts before move(), so the end of the slide cannot be missed. Only the line's
    // slider reports it; the other one just moves moveMc.
    m_lineSlider->addEventListener(rt::Event::COMPLETE, this, &FindMobilePage::onRowShown);
    m_moveSlider->move(m_findsPassword ? FindPwMobile::MOVE_Y : FindIdMobile::MOVE_Y);
    m_lineSlider->move(1);
}

// The code row is in: the field and the countdown (a running countdown goes on), then the request.
void FindMobilePage::onRowShown() {
    // The slide takes time, and the page may have been disposed before it ends.
    if (isDisposed()) return;
    if (!m_certTf) {
        const QList<StageTfData> presets = StageTfAdapter::setStageTf(m_name, true);
        // Without a stage or presets the method ends here, and no code is requested.
        if (!m_fields.stage() || presets.isEmpty()) return;
        m_certTf = m_fields.make(presets.last());
        m_certListener.on(m_certTf, rt::FocusEvent::FOCUS_IN, this, &FindMobilePage::onFocus);
        // The row may come in while an event or popup is out; the new field then has to stay
        // hidden like the others.
        m_certTf->setVisible(isListening());
        m_timer->setVisible(true);
        m_timer->startTimer();
    } else if (m_timer->isOverTime()) {
        m_timer->startTimer();
    }
    // Sent after each slide, even while an earlier countdown is still running. The number is read
    // here, so a change made during the slide is included. A result code other than "0" changes
    // nothing on the page.
    UserProxy::sendSmsCode(*this, m_mobileTf->text(), m_findsPassword ? QStringLiteral("3") : QStringLiteral("2"),
                           [](FindMobilePage& self, const QString& code, const QString& message) {
                               // "0": the service refused to send; its words are shown.
                               if (code == QLatin1String("0"))
                                   self.sendUp(UserView::MAKE_POPUP, QStringList{QStringLiteral("PASS"), message});
                           });
}

// The checks run in order and the first that fails shows its popup: the number, then whether a
// code was requested, then whether its time is up.
void FindMobilePage::confirm() {
    if (!phoneIsFine()) return;
    if (!m_certTf) return popupOf(PopupMsg::PLZ_CERT_SMS);
    if (m_timer->isOverTime()) return popupOf(PopupMsg::OVER_CERT_SMS);
    // The payloads keep the order used by the e-mail page, with the e-mail left empty: id, e-mail,
    // mobile number, code for a password, and the same without the id for an id.
    if (m_findsPassword)
        sendUp(UserView::EVENT_FIND_PW, QStringList{m_idTf->text(), QString(), m_mobileTf->text(), m_certTf->text()});
    else
        sendUp(UserView::EVENT_FIND_ID, QStringList{QString(), m_mobileTf->text(), m_certTf->text()});
}

void FindMobilePage::finishClosePopup(const QString&) {
    if (isDisposed()) return;
    m_fields.giveBack();
}

void FindMobilePage::dispose() {
    if (isDisposed()) return;
    // The code field's own listener is cleared here because wire() does not cover it, and before
    // m_fields disposes the field.
    m_certListener.clear();
    m_fields.dispose();
    // Taken off before the slider is disposed, so a slide cut short cannot call onRowShown() on a
    // page that is closing.
    if (m_lineSlider) m_lineSlider->removeEventListener(rt::Event::COMPLETE, this, &FindMobilePage::onRowShown);
    for (auto* slider : {&m_moveSlider, &m_lineSlider}) {
        if (*slider) (*slider)->dispose();
        slider->reset();
    }
    // m_idTf is null in the id search, and m_certTf if no code row was shown; resetting a null
    // pointer does nothing.
    for (auto* field : {&m_idTf, &m_mobileTf, &m_certTf}) field->reset();
    if (m_timer) m_timer->dispose();
    m_motion.removeBtns();
    UserPage::dispose();
}

} // namespace zel
