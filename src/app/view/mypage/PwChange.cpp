/*
 * Takes a password change from typing to the report of the new password. The three fields stand in
 * a fixed order (current, new, new again), and their index links them to the panels and the popup
 * codes. confirm() checks the texts here first and only then asks the service about the current
 * password. After a popup, finishClosePopup() uses its code to choose which fields to clear and
 * focus, and turns listening back on.
 */
#include "app/view/mypage/PwChange.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/model/module/MyInfoRules.h"
#include "app/model/UserProxy.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

namespace {

// The order must stay that of FIELD_Y: onButton() uses a panel's place in this list as the index
// of its field.
const char* const PANELS[] = {"pwPanel", "pwNewPanel", "pwNew2Panel"};
const char* const MENTS[] = {"pwMentTf", "pwNewMentTf", "pwNew2MentTf"};

} // namespace

PwChange::PwChange() : MyPageFieldPage(NAME, NAME) {
    for (const char* name : PANELS) m_panels.append(part(QLatin1String(name)));
    for (const char* name : MENTS) {
        auto ment = part(QLatin1String(name));
        // The hints ignore the mouse, so a press on one isn't caught by it.
        if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(ment)) interactive->setMouseEnabled(false);
        addHint(ment);
    }
    m_buttons = {part(QStringLiteral("prevBtn")), part(QStringLiteral("cancelBtn")), part(QStringLiteral("confirmBtn"))};
    // The panels join the buttons so that wire() gives them the same click listener; onButton()
    // tells them apart by looking through m_panels first.
    m_buttons += m_panels;
    m_motion.addBtns({part(QStringLiteral("cancelBtn")), part(QStringLiteral("confirmBtn"))});
    // An institution manages its members' passwords: no fields, and the page says so.
    if (ZelCtrl::gi().isVaskMember) {
        later(ASK_MASTER_MS, [this] { popup(NAME, PopupMsg::ASK_MASTER); });
        return;
    }
    startFields([this] { makeFields(); });
}

PwChange::~PwChange() = default;

// Translates the form rules' codes into the ones finishClosePopup() compares against; a code not
// listed gives an empty string.
QString PwChange::pageCode(const QString& formCode) {
    if (formCode == MyInfoRules::FOCUS_PW_FIELD) return MyPagePopupCode::PW_FOCUS_FIELD;
    if (formCode == MyInfoRules::FOCUS_PW_NEW_FIELD) return MyPagePopupCode::PW_FOCUS_NEW_FIELD;
    if (formCode == MyInfoRules::FOCUS_PW_NEW2_FIELD) return MyPagePopupCode::PW_FOCUS_NEW2_FIELD;
    if (formCode == MyInfoRules::RESET_PW_FIELD) return MyPagePopupCode::PW_RESET_FIELD;
    if (formCode == MyInfoRules::RESET_PW_NEW_1_2) return MyPagePopupCode::PW_RESET_NEW_1_2;
    return QString();
}

void PwChange::makeFields() {
    // A repeated call must not add a second set of fields. The loop below stops at the first field
    // that can't be made, which is why confirm() and finishClosePopup() check for all three.
    if (!fields().isEmpty()) return;
    for (double y : FIELD_Y)
        if (!makeField(FIELD_FONT, QRectF(47, y, 610, 40), true)) return;
}

void PwChange::wire(ListenerSet& listeners) {
    for (const auto& tf : fields()) {
        listeners.on(tf, rt::FocusEvent::FOCUS_IN, this, &PwChange::onFocus);
        listeners.on(tf, rt::KeyboardEvent::KEY_UP, this, &PwChange::onKeyUp);
    }
    for (const auto& button : m_buttons) listeners.on(button, rt::MouseEvent::CLICK, this, &PwChange::onButton);
}

// A field's first focus takes its hint away.
void PwChange::onFocus(rt::Event& event) {
    hideHintOf(event.currentTarget());
}

// Next or Enter goes on to the following field; in the last one it confirms.
void PwChange::onKeyUp(rt::KeyboardEvent& event) {
    if (event.keyCode != rt::KeyCode::ENTER) return;
    const int i = fieldIndex(event.currentTarget());
    if (i == 0 || i == 1) field(i + 1)->assignFocus();
    else if (i == 2)
        later(AFTER_RETURN_MS, [this] {
            // By the time the delay is over, a press on the confirm button may already have sent
            // the request and turned listening off; the check prevents a second one.
            if (isListening()) confirm();
        });
}

void PwChange::onButton(rt::Event& event) {
    if (isDisposed() || !isListening()) return;
    for (int i = 0; i < m_panels.size(); ++i)
        if (m_panels.at(i).get() == event.currentTarget()) {
            // fields().value(i) gives null for an index that isn't there, so a panel pressed
            // before the fields exist does nothing.
            if (field(i)) field(i)->assignFocus();
            return;
        }
    QString name;
    for (const auto& button : m_buttons)
        if (button.get() == event.currentTarget()) name = button->name();
    // Panels have returned above, so a name other than confirmBtn is prevBtn or cancelBtn, and
    // both go back.
    if (name == QLatin1String("confirmBtn")) confirm();
    else if (!name.isEmpty()) goBack();
}

void PwChange::confirm() {
    if (fields().size() < 3) return;
    const QString current = field(0)->text();
    const QString next = field(1)->text();
    if (const auto refusal = MyInfoRules::checkPasswordChange(current, next, field(2)->text())) {
        popup(pageCode(refusal->code), refusal->message);
        return;
    }
    // The page waits deaf for the service's word.
    listen(false);
    // The new password is captured by value because the reply comes after confirm() has returned.
    // With any code but "1" the member gets a fixed message instead of the service's own, and
    // listening stays off until finishClosePopup().
    UserProxy::confirmPassword(*this, current, [next](PwChange& self, const QString& code, const QString&) {
        if (code == QLatin1String("1")) {
            self.setFieldsVisible(false);
            self.report(MypageView::CHANGE_PW, next);
        } else {
            self.popup(MyPagePopupCode::PW_RESET_FIELD, PopupMsg::LOGIN_FAIL_PW);
        }
    });
}

void PwChange::finishClosePopup(const QString& code) {
    if (isDisposed()) return;
    // The change is done, so the page leaves without listening again.
    if (code == MyPagePopupCode::PW_FINISH_CHANGE) {
        setFieldsVisible(false);
        report(MypageView::EVENT_GO_PREV);
        return;
    }
    listen(true);
    setFieldsVisible(true);
    if (fields().size() < 3) return;
    if (code == MyPagePopupCode::PW_FOCUS_FIELD) field(0)->assignFocus();
    else if (code == MyPagePopupCode::PW_FOCUS_NEW_FIELD) field(1)->assignFocus();
    else if (code == MyPagePopupCode::PW_FOCUS_NEW2_FIELD) field(2)->assignFocus();
    else if (code == MyPagePopupCode::PW_RESET_FIELD) {
        // Only the current password was refused; the two new entries stay, so they needn't be
        // typed again.
        field(0)->setText(QString());
        field(0)->assignFocus();
    } else if (code == MyPagePopupCode::PW_RESET_NEW_1_2) {
        // Both new entries are cleared together, while the current password stays.
        field(1)->setText(QString());
        field(2)->setText(QString());
        field(1)->assignFocus();
    }
}

void PwChange::dispose() {
    if (isDisposed()) return;
    // Listeners go before the lists of buttons and panels they were attached from.
    listen(false);
    m_buttons.clear();
    m_panels.clear();
    MyPageFieldPage::dispose();
}

} // namespace zel
