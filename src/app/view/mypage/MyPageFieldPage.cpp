#include "app/view/mypage/MyPageFieldPage.h"

#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/view/assistant/StageTfAdapter.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

MyPageFieldPage::MyPageFieldPage(const QString& symbol, const QString& name) : SymbolView(symbol) {
    sectionName = name;
}

std::shared_ptr<rt::NativeTextField> MyPageFieldPage::makeField(const QString& fontFamily, const QRectF& viewPort, bool password) {
    rt::Stage* onStage = stage();
    const std::shared_ptr<rt::Stage> stagePtr = onStage ? onStage->sharedAs<rt::Stage>() : nullptr;
    if (!stagePtr || isDisposed()) return nullptr;
    const StageTfData data(QString(), StageTfAdapter::RETURN_NEXT, fontFamily, StageTfAdapter::setFontSize(FIELD_FONT_SIZE),
                           FIELD_COLOR, StageTfAdapter::LOCALE, viewPort, QString());
    auto field = StageTfAdapter::matchTf(data, stagePtr);
    field->setDisplayAsPassword(password);
    m_fields.append(field);
    return field;
}

void MyPageFieldPage::setFieldsVisible(bool visible) {
    for (const auto& field : m_fields) field->setVisible(visible);
}

void MyPageFieldPage::later(int ms, std::function<void()> fn) {
    m_timers.push_back(rt::TimerHandle::timeout(
        ms,
        [this, fn = std::move(fn)] {
            if (!isDisposed()) fn();
        },
        this));
}

void MyPageFieldPage::listen(bool on) {
    if (on == m_listening || (on && isDisposed())) return;
    m_listening = on;
    wire(on);
}

void MyPageFieldPage::report(const QString& eventName, std::any data) {
    if (isDisposed()) return;
    // What follows may tear the screen down inside the dispatch.
    const auto self = sharedAs<MyPageFieldPage>();
    korvane7::CustomEvent event(MypageView::EVENT, korvane7::CustomEventData(eventName, std::move(data)));
    dispatchEvent(event);
}

void MyPageFieldPage::popup(const QString& code, const QString& messageCode) { popupText(code, PopupMsg::gi().getMsg(messageCode)); }

void MyPageFieldPage::popupText(const QString& code, const QString& text) {
    setFieldsVisible(false);
    listen(false);
    report(MypageView::POPUP, QStringList{code, text});
}

void MyPageFieldPage::goBack() {
    setFieldsVisible(false);
    listen(false);
    report(MypageView::EVENT_GO_PREV);
}

int MyPageFieldPage::fieldIndex(const rt::EventDispatcher* field) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).get() == field) return i;
    return -1;
}

void MyPageFieldPage::addHint(std::shared_ptr<rt::DisplayObject> hint) {
    m_hints.append(std::move(hint));
    m_hintGone.append(false);
}

void MyPageFieldPage::hideHintOf(const rt::EventDispatcher* focusedField) {
    const int i = fieldIndex(focusedField);
    if (i < 0 || i >= m_hints.size() || m_hintGone.at(i) || !m_hints.at(i)) return;
    m_hintGone[i] = true;
    m_hints.at(i)->setVisible(false);
    m_hints.at(i)->setX(1000);
}

void MyPageFieldPage::dispose() {
    if (isDisposed()) return;
    m_timers.clear();
    m_hints.clear();
    listen(false);
    for (const auto& field : m_fields) field->dispose();
    m_fields.clear();
    m_motion.removeBtns();
    SymbolView::dispose();
}

} // namespace zel
