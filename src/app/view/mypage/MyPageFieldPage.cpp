/*
 * Carries what the field pages have in common: making native fields, sending reports up, taking
 * hints away and teardown. Before a popup or a step back the fields are hidden and the listeners
 * dropped, and the report goes out last. The page then hears nothing until listen(true), which
 * NickChange calls in finishClosePopup. Hints and fields are matched by index alone, so hints must
 * be added in field order.
 */
#include "app/view/mypage/MyPageFieldPage.h"

#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/view/assistant/StageTfAdapter.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

// wire is pure virtual in this class, so the field set gets a lambda that calls it later, when the
// derived page exists.
MyPageFieldPage::MyPageFieldPage(const QString& symbol, const QString& name)
    : SymbolView(symbol),
      m_fields(*this, [this](ListenerSet& listeners) { wire(listeners); }, NativeFieldSet::Hearing::WithoutFields) {
    sectionName = name;
}

std::shared_ptr<rt::NativeTextField> MyPageFieldPage::makeField(const QString& fontFamily, const QRectF& viewPort, bool password) {
    // Null comes back from a disposed page and also when the field set makes no field, so callers
    // must check the result.
    if (isDisposed()) return nullptr;
    const StageTfData data(QString(), StageTfAdapter::RETURN_NEXT, fontFamily, StageTfAdapter::setFontSize(FIELD_FONT_SIZE),
                           FIELD_COLOR, StageTfAdapter::LOCALE, viewPort, QString());
    auto field = m_fields.make(data);
    if (field) field->setDisplayAsPassword(password);
    return field;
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
    // Both steps must come before the report, since its dispatch may dispose the page.
    setFieldsVisible(false);
    listen(false);
    report(MypageView::POPUP, QStringList{code, text});
}

void MyPageFieldPage::goBack() {
    setFieldsVisible(false);
    listen(false);
    report(MypageView::EVENT_GO_PREV);
}

void MyPageFieldPage::addHint(std::shared_ptr<rt::DisplayObject> hint) {
    m_hints.append(std::move(hint));
    m_hintGone.append(false);
}

void MyPageFieldPage::hideHintOf(const rt::EventDispatcher* focusedField) {
    const int i = fieldIndex(focusedField);
    // An unknown field gives -1, and a field without a hint has an index past the list: with one
    // hint, field 1 stops at the size test.
    if (i < 0 || i >= m_hints.size() || m_hintGone.at(i) || !m_hints.at(i)) return;
    m_hintGone[i] = true;
    m_hints.at(i)->setVisible(false);
    m_hints.at(i)->setX(1000);
}

void MyPageFieldPage::dispose() {
    if (isDisposed()) return;
    m_hints.clear();
    m_fields.dispose();
    m_motion.removeBtns();
    SymbolView::dispose();
}

} // namespace zel
