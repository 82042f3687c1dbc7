/*
 * Runs the sign-up form from its four native fields to the join event. Clicks and keys lead to
 * local rules and service checks, whose results are kept in two flags and the accepted recommender
 * text; continue reads these again before it sends anything. Popups and the join leave through
 * sendUp(), which makes the fields step away, and finishClosePopup() gives them back and then acts
 * on the code the popup carried. A popup's code therefore decides the next step, and one of them
 * resumes the join itself.
 */
#include "app/view/user/UserJoinWriteInfo.h"

#include "app/consts/PopupMsg.h"
#include "app/consts/UserView.h"
#include "app/model/UserProxy.h"
#include "app/model/module/JoinFormRules.h"
#include "app/view/assistant/StageTfAdapter.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "runtime/core/Event.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

namespace {

// Both tables follow the order of the Field enum, as one index serves panel, hint and native
// field: 1 is pwPanel, pwShowTf and Pw.
const char* const PANELS[] = {"idPanel", "pwPanel", "pw2Panel", "recomendPanel"};
const char* const HINTS[] = {"idShowTf", "pwShowTf", "pw2ShowTf", "recomendShowTf"};

// Enter, or the soft keyboard's Next (a Tab on a hardware keyboard).
bool isNextOrEnter(const rt::KeyboardEvent& event) {
    return event.keyCode == rt::KeyCode::ENTER || event.keyCode == rt::KeyCode::TAB;
}

} // namespace

UserJoinWriteInfo::UserJoinWriteInfo()
    : UserPage(NAME), m_fields(*this, [this](ListenerSet& listeners) { wire(listeners); }) {
    sectionName = NAME;
    for (int i = 0; i < FieldCount; ++i) {
        m_panels[size_t(i)] = part(QLatin1String(PANELS[i]));
        m_hints[size_t(i)] = part<rt::TextField>(QLatin1String(HINTS[i]));
    }
    m_idOverlapBtn = part(QStringLiteral("idOverlapBtn"));
    m_recommendCheckBtn = part(QStringLiteral("recommendCheckBtn"));
    m_continueBtn = part(QStringLiteral("continueBtn"));
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_goLoginBtn = part(QStringLiteral("goLoginBtn"));
    // The panels share the list with the five buttons, so wire() gives all nine the same click
    // handler.
    m_buttons = {m_panels[Id], m_panels[Pw], m_panels[Pw2], m_panels[Recommend], m_idOverlapBtn,
                 m_recommendCheckBtn, m_continueBtn, m_prevBtn, m_goLoginBtn};
    m_fields.start([this] { makeFields(); });
}

UserJoinWriteInfo::~UserJoinWriteInfo() = default;

// ---------------------------------------------------------------- set-up

void UserJoinWriteInfo::makeFields() {
    // Fields are made once; a second call would append four more and shift nothing into the places
    // the Field enum expects.
    if (!m_fields.isEmpty()) return;
    const QList<StageTfData> presets = StageTfAdapter::setStageTf(NAME, true);
    // All or nothing: with three presets no field is made, since presets.at(3) would be out of
    // range. The hint timer is not started either.
    if (!m_fields.stage() || presets.size() < FieldCount) {
        korvane7::Log::send(QStringLiteral("UserJoinWriteInfo: no fields"));
        return;
    }
    for (int i = 0; i < FieldCount; ++i) m_fields.make(presets.at(i))->setText(QStringLiteral(""));
    field(Pw)->setDisplayAsPassword(true);
    field(Pw2)->setDisplayAsPassword(true);
    refreshHints();
    // The focus handlers only record flags, so this timer is what brings the hints up to date; a
    // hint may trail the text by about 200 ms.
    m_hintTimer = rt::TimerHandle::interval(HINT_MS, [this] { refreshHints(); }, this);
}

void UserJoinWriteInfo::refreshHints() {
    for (int i = 0; i < FieldCount; ++i) {
        const auto typed = m_fields.at(i);
        // A hint shows only over a field that exists, is empty and has no focus. Without a native
        // field it stays hidden.
        m_hints[size_t(i)]->setVisible(typed && !m_focused[size_t(i)] && typed->text().isEmpty());
    }
}

void UserJoinWriteInfo::wire(ListenerSet& listeners) {
    for (const auto& typed : m_fields.fields()) {
        listeners.on(typed, rt::FocusEvent::FOCUS_IN, this, &UserJoinWriteInfo::onFocusIn);
        listeners.on(typed, rt::FocusEvent::FOCUS_OUT, this, &UserJoinWriteInfo::onFocusOut);
        listeners.on(typed, rt::KeyboardEvent::KEY_UP, this, &UserJoinWriteInfo::onKeyUp);
    }
    // Only the id needs the change event, because its check result must fall with any edit. The
    // recommender is compared as text in onContinue() instead.
    listeners.on(field(Id), rt::Event::CHANGE, this, &UserJoinWriteInfo::onIdEdited);
    for (const auto& button : m_buttons) listeners.on(button, rt::MouseEvent::CLICK, this, &UserJoinWriteInfo::onClick);
}

// ---------------------------------------------------------------- going up

void UserJoinWriteInfo::sendUp(const QString& eventName, const QStringList& payload) {
    // Stepping away comes before the dispatch: if a listener closed the popup within it,
    // giveBack() would otherwise run first and the fields would then be hidden for good.
    m_fields.stepAway();
    korvane7::CustomEvent event(UserView::USER_CUSTOM_EVENT, payload.isEmpty() ? korvane7::CustomEventData(eventName)
                                                                               : korvane7::CustomEventData(eventName, payload));
    dispatchEvent(event);
}

void UserJoinWriteInfo::popup(const QString& code, const QString& text) { sendUp(UserView::MAKE_POPUP, {code, text}); }
void UserJoinWriteInfo::popupOf(const QString& code, const QString& popupCode) { popup(code, PopupMsg::gi().getMsg(popupCode)); }

// ---------------------------------------------------------------- fields and keys

UserJoinWriteInfo::Field UserJoinWriteInfo::fieldOf(const rt::EventDispatcher* target) const {
    // FieldCount stands for "none of the fields"; the focus handlers must test for it before they
    // use the result as an index.
    const int i = m_fields.indexOf(target);
    return i < 0 ? FieldCount : Field(i);
}

void UserJoinWriteInfo::focus(Field which, bool empty) {
    const auto typed = field(which);
    if (!typed) return;
    if (empty) typed->setText(QStringLiteral(""));
    typed->assignFocus();
}

void UserJoinWriteInfo::onFocusIn(rt::Event& event) {
    const Field which = fieldOf(event.currentTarget());
    if (which != FieldCount) m_focused[size_t(which)] = true;
}

void UserJoinWriteInfo::onFocusOut(rt::Event& event) {
    const Field which = fieldOf(event.currentTarget());
    if (which != FieldCount) m_focused[size_t(which)] = false;
}

void UserJoinWriteInfo::onKeyUp(rt::KeyboardEvent& event) {
    switch (fieldOf(event.currentTarget())) {
    case Id:
        // Every edit of the id needs a new check; moving on keeps it.
        if (isNextOrEnter(event)) focus(Pw);
        else m_isCheckIdOverlap = false;
        break;
    case Pw:
        if (isNextOrEnter(event)) focus(Pw2);
        break;
    case Pw2:
        // A failed comparison has already raised its popup inside checkPasswords(), so focus is
        // touched only when the passwords pass.
        if (isNextOrEnter(event) && checkPasswords()) focus(Pw2);
        break;
    default:
        break;
    }
}

// A changed id needs a new check, however it was changed (a key, a paste, the soft keyboard's
// suggestions, which send no key of their own).
void UserJoinWriteInfo::onIdEdited() { m_isCheckIdOverlap = false; }

// ---------------------------------------------------------------- buttons

void UserJoinWriteInfo::onClick(rt::MouseEvent& event) {
    if (isDisposed() || !isListening()) return;
    const auto* pressed = event.currentTarget();
    // Panel i focuses field i, so a click on pw2Panel (index 2) lands in Pw2.
    for (int i = 0; i < FieldCount; ++i)
        if (pressed == m_panels[size_t(i)].get()) return focus(Field(i));
    if (pressed == m_idOverlapBtn.get()) checkId();
    else if (pressed == m_recommendCheckBtn.get()) checkRecommender();
    else if (pressed == m_continueBtn.get()) onContinue();
    else if (pressed == m_prevBtn.get()) sendUp(UserView::EVENT_GO_PREV);
    else if (pressed == m_goLoginBtn.get()) sendUp(UserView::EVENT_GO_LOGIN);
}

void UserJoinWriteInfo::checkId() {
    if (!field(Id)) return;
    const QString id = field(Id)->text();
    // The local rule comes first, so an id it refuses never reaches the service. The verdict
    // brings both the popup to show and the code that picks the field to reset.
    const JoinFormRules::Verdict verdict = JoinFormRules::id(id);
    if (!verdict.passed()) return popupOf(verdict.fieldCode, verdict.popupCode);
    UserProxy::checkIdFree(*this, id, [](UserJoinWriteInfo& self, const QString& code) { self.onIdChecked(code); });
}

void UserJoinWriteInfo::onIdChecked(const QString& code) {
    // Any code other than "1" or "0" leaves the flag as it was and opens no popup.
    if (code == QLatin1String("1")) {
        m_isCheckIdOverlap = true;
        popupOf(FOCUS_PW_FIELD, PopupMsg::USE_ID_OK);
    } else if (code == QLatin1String("0")) {
        m_isCheckIdOverlap = false;
        popupOf(RESET_ID_FIELD, PopupMsg::ALREADY_USED_ID);
    }
}

void UserJoinWriteInfo::checkRecommender() {
    if (!field(Recommend)) return;
    const QString typed = field(Recommend)->text();
    // finishClosePopup() has no branch for PASS, so closing this popup just gives the fields back
    // with their text kept.
    if (JoinFormRules::isBlankRecommender(typed)) return popupOf(PASS, PopupMsg::PLZ_INPUT_RCMD);
    UserProxy::checkRecommender(*this, typed, [typed](UserJoinWriteInfo& self, const QString& code, const QString& message) {
        self.onRecommenderChecked(code, message, typed);
    });
}

// The accepted recommender is the text as typed when the check went out, not the cleaned text sent.
void UserJoinWriteInfo::onRecommenderChecked(const QString& code, const QString& message, const QString& typed) {
    if (code == QLatin1String("1")) {
        m_fixRecomendId = typed;
        m_isCheckRecommend = true;
        popupOf(FOCUS_PW_FIELD, PopupMsg::USE_RECOMEND_OK);
    } else if (code == QLatin1String("0")) {
        // Both values are reset, so an earlier acceptance cannot let the form through after a
        // refusal.
        m_fixRecomendId = NO_RECOMMENDER;
        m_isCheckRecommend = false;
        popup(PASS, message);
    }
}

bool UserJoinWriteInfo::checkPasswords() {
    if (!field(Pw) || !field(Pw2)) return false;
    // Used by the Enter key in the second password field and by continue. It shows the refusal
    // itself, so a caller only has to stop on false.
    const JoinFormRules::Verdict verdict = JoinFormRules::passwords(field(Pw)->text(), field(Pw2)->text());
    if (verdict.passed()) return true;
    popupOf(verdict.fieldCode, verdict.popupCode);
    return false;
}

// The recommender first, then the id check, then the passwords.
void UserJoinWriteInfo::onContinue() {
    if (!field(Recommend)) return;
    const QString recommender = field(Recommend)->text();
    // The popup's code is the same constant as its text key. When it comes back,
    // finishClosePopup() calls continueFromIdCheck(), which goes on without a recommender and
    // skips the comparison below.
    if (JoinFormRules::isBlankRecommender(recommender)) return popupOf(PopupMsg::IS_PASS_RCMD, PopupMsg::IS_PASS_RCMD);
    // The text must still be the one confirmed: after "abc" was accepted, "abcd" is refused here,
    // while typing "abc" again passes without a new check.
    if (recommender != m_fixRecomendId || !m_isCheckRecommend) return popupOf(PASS, PopupMsg::PLZ_INPUT_RCMD);
    continueFromIdCheck();
}

void UserJoinWriteInfo::continueFromIdCheck() {
    // Entered from onContinue() and from a closed popup, so the id flag and the passwords are
    // tested here, after both paths have joined.
    if (!m_isCheckIdOverlap) return popupOf(PASS, PopupMsg::PLZ_ID_CHECK);
    if (!checkPasswords()) return;
    sendUp(UserView::EVENT_JOIN,
           {field(Id)->text(), field(Pw)->text(), PLACEHOLDER_EMAIL, field(Recommend)->text()});
}

// ---------------------------------------------------------------- popup closed, teardown

void UserJoinWriteInfo::finishClosePopup(const QString& code) {
    if (isDisposed()) return;
    // The fields come back before the code is acted on, because focus needs them shown, and a
    // resumed join may make them step away again.
    m_fields.giveBack();
    if (code == RESET_ID_FIELD) focus(Id, true);
    else if (code == RESET_PW_FIELD) focus(Pw, true);
    else if (code == RESET_PW2_FIELD) focus(Pw2, true);
    else if (code == RESET_PW_ALL_FIELD) {
        // Both passwords are wiped, and the cursor goes to the first so the pair is typed anew.
        if (field(Pw2)) field(Pw2)->setText(QStringLiteral(""));
        focus(Pw, true);
    } else if (code == FOCUS_PW_FIELD) focus(Pw);
    else if (code == PopupMsg::IS_PASS_RCMD) continueFromIdCheck();
}

void UserJoinWriteInfo::dispose() {
    if (isDisposed()) return;
    // A popup the screen still shows for this page goes with it.
    korvane7::CustomEvent closeAll(UserView::USER_CUSTOM_EVENT, korvane7::CustomEventData(UserView::EVENT_CLOSE_ALL_POPUP));
    // Sent before the teardown below, while the page and its fields are still whole.
    dispatchEvent(closeAll);
    // The timer's callback reads the fields, so it is stopped before they are disposed.
    m_hintTimer.reset();
    m_fields.dispose();
    UserPage::dispose();
}

} // namespace zel
