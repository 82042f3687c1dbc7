#include "app/view/mypage/NickChange.h"

#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/model/module/MyInfoRules.h"
#include "korvane7/data/StringTool.h"
#include "runtime/display/FocusEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

NickChange::NickChange() : MyPageFieldPage(NAME, NAME) {
    m_mentTf = part<rt::TextField>(QStringLiteral("mentTf"));
    m_lenInfoTf = part<rt::TextField>(QStringLiteral("lenInfoTf"));
    m_mentTf->setMouseEnabled(false);
    m_lenInfoTf->setMouseEnabled(false);
    m_buttons = {part(QStringLiteral("prevBtn")), part(QStringLiteral("cancelBtn")), part(QStringLiteral("confirmBtn")),
                 part(QStringLiteral("nickPanel"))};
    m_motion.addBtns({part(QStringLiteral("cancelBtn")), part(QStringLiteral("confirmBtn"))});
    startFields([this] { makeField(); });
}

NickChange::~NickChange() = default;

NickChange::Check NickChange::check(const QString& typed) {
    const QString sent = korvane7::StringTool::getOnlySpelling(typed);
    // The rules hold for what the member typed and for what the service gets: a nickname of blanks
    // or hyphens alone would otherwise go out empty, and a hyphen would slip a word past the filter.
    for (const QString& text : {typed, sent})
        if (const auto refusal = MyInfoRules::checkNickname(text))
            return {std::nullopt, refusal->code == MyInfoRules::RESET_NICK_FIELD ? MyPagePopupCode::NICK_RESET_FIELD : MyPagePopupCode::NICK_FOCUS_FIELD,
                    refusal->message};
    return {sent, QString(), QString()};
}

void NickChange::makeField() {
    if (m_nickTf) return;
    m_nickTf = MyPageFieldPage::makeField(FIELD_FONT, FIELD_RECT, false);
}

void NickChange::wire(ListenerSet& listeners) {
    listeners.on(m_nickTf, rt::FocusEvent::FOCUS_IN, this, &NickChange::onFocus);
    for (const auto& button : m_buttons) listeners.on(button, rt::MouseEvent::CLICK, this, &NickChange::onButton);
}

// Every focus starts the length watch anew; the first one also takes the hint away.
void NickChange::onFocus() {
    if (!m_isFirstFocus) {
        m_isFirstFocus = true;
        m_mentTf->setVisible(false);
        m_mentTf->setX(1000);
    }
    m_watch = rt::TimerHandle::interval(WATCH_MS, [this] { watchLength(); }, this);
}

void NickChange::watchLength() {
    if (isDisposed() || !m_nickTf) return;
    const int bytes = korvane7::StringTool::getTextByteLength(m_nickTf->text());
    m_lenInfoTf->setText(QString::number(bytes) + QStringLiteral("/") + QString::number(MyInfoRules::NICK_MAX_BYTES));
    if (bytes <= MyInfoRules::NICK_MAX_BYTES || m_isCheckOver) return;
    // Once only; from then on an over-long nickname is refused on confirm.
    m_isCheckOver = true;
    m_watch.reset();
    popup(MyPagePopupCode::NICK_FOCUS_FIELD, PopupMsg::NICK_OVER_LEN);
}

void NickChange::onButton(rt::Event& event) {
    if (isDisposed() || !isListening()) return;
    QString name;
    for (const auto& button : m_buttons)
        if (button.get() == event.currentTarget()) name = button->name();
    if (name == QLatin1String("nickPanel")) {
        if (m_nickTf) m_nickTf->assignFocus();
    } else if (name == QLatin1String("confirmBtn")) confirm();
    else goBack();
}

void NickChange::confirm() {
    const Check result = check(m_nickTf ? m_nickTf->text() : QString());
    if (!result.nickname) {
        popup(result.code, result.message);
        return;
    }
    setFieldsVisible(false);
    report(MypageView::CHANGE_NICK, *result.nickname);
}

void NickChange::finish() { report(MypageView::EVENT_GO_PREV); }

void NickChange::finishClosePopup(const QString& code) {
    if (isDisposed()) return;
    listen(true);
    setFieldsVisible(true);
    if (!m_nickTf) return;
    if (code == MyPagePopupCode::NICK_RESET_FIELD) m_nickTf->setText(QString());
    m_nickTf->assignFocus();
    // A field that kept the focus under the popup gets no new focus event: the watch goes on anyway.
    if (!m_watch.isActive() && m_isFirstFocus) onFocus();
}

void NickChange::dispose() {
    if (isDisposed()) return;
    m_watch.reset();
    listen(false);
    m_buttons.clear();
    m_nickTf.reset();
    MyPageFieldPage::dispose();
}

} // namespace zel
