#pragma once

#include "app/view/kit/NativeFieldSet.h"
#include "app/view/kit/SymbolView.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

#include <QList>
#include <QRectF>
#include <any>
#include <functional>
#include <memory>

namespace rt {
class NativeTextField;
}

namespace zel {

// The base of my page's stacked pages that take typing in native fields (the nickname, password and
// withdrawal pages). The fields float above everything drawn, so every report that puts something
// over the page (a popup, a change sent, a step back) hides them first; the screen gives them back
// through finishClosePopup. Reports go up as the one bubbling MypageView::EVENT. The buttons are
// heard even without fields (an institution's member gets none).
class MyPageFieldPage : public SymbolView {
public:
    static constexpr int AFTER_RETURN_MS = NativeFieldSet::AFTER_RETURN_MS;
    static constexpr int FIELD_FONT_SIZE = 28;
    static constexpr quint32 FIELD_COLOR = 0x898989;

    // The screen hands back the code of a closed popup that belongs to the page.
    virtual void finishClosePopup(const QString& code) = 0;
    void dispose() override;

    const QList<std::shared_ptr<rt::NativeTextField>>& fields() const { return m_fields.fields(); }
    bool isListening() const { return m_fields.isListening(); }

protected:
    MyPageFieldPage(const QString& symbol, const QString& name);

    // `make` builds the fields once the page stands on the stage; the hearing follows.
    void startFields(std::function<void()> make) { m_fields.start(std::move(make)); }
    // A native field over the stage at `viewPort` (stage coordinates), empty, Next on its return key.
    std::shared_ptr<rt::NativeTextField> makeField(const QString& fontFamily, const QRectF& viewPort, bool password);
    void setFieldsVisible(bool visible) { m_fields.setVisible(visible); }
    // The field's place among the page's fields; -1 for any other.
    int fieldIndex(const rt::EventDispatcher* field) const { return m_fields.indexOf(field); }
    // The hint drawn in a field's box, in field order: the field's first focus takes it away for good.
    void addHint(std::shared_ptr<rt::DisplayObject> hint);
    void hideHintOf(const rt::EventDispatcher* focusedField);
    // Runs `fn` after `ms` unless the page has gone by then.
    void later(int ms, std::function<void()> fn) { m_fields.later(ms, std::move(fn)); }
    // Listening to the fields and buttons; the page's own wiring adds its listeners to the set.
    void listen(bool on) { m_fields.listen(on); }
    virtual void wire(ListenerSet& listeners) = 0;

    void report(const QString& eventName, std::any data = {});
    // A popup of the page: the fields are hidden and the page deaf, then [code, the PopupMsg text]
    // goes up.
    void popup(const QString& code, const QString& messageCode);
    void popupText(const QString& code, const QString& text);
    // Cancel and back: the fields hidden, the page deaf, the screen asked for the depth above.
    void goBack();

    korvane7::BtnMotionBundle m_motion;

private:
    QList<std::shared_ptr<rt::DisplayObject>> m_hints;
    QList<bool> m_hintGone;
    NativeFieldSet m_fields;
};

} // namespace zel
