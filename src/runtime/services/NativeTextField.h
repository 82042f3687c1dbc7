#pragma once

#include "runtime/core/EventDispatcher.h"
#include "runtime/services/NativeFieldPeer.h"

#include <memory>

namespace rt {

class NativeFieldHost;
class Stage;

// A native text-input field laid over the stage, above everything drawn there (screens hide it
// under their popups). Its viewport is in stage coordinates; the window that shows the stage keeps
// it in place when the window scales. Dispatches focusIn / focusOut (FocusEvent), keyDown / keyUp
// (KeyboardEvent; Enter and Next are 13) and "change" when the user edits the text.
// Shown once a stage is set; dispose() takes it away for good and is safe at any time.
class NativeTextField : public EventDispatcher {
public:
    NativeTextField() = default;
    ~NativeTextField() override;

    std::shared_ptr<Stage> stage() const { return m_stage.lock(); }
    // Null takes the field off its stage.
    void setStage(const std::shared_ptr<Stage>& stage);

    const NativeFieldState& state() const { return m_state; }
    QString text() const { return m_state.text; }
    void setText(const QString& text);
    QRectF viewPort() const { return m_state.viewPort; }
    void setViewPort(const QRectF& rect);
    QString softKeyboardType() const { return m_state.softKeyboardType; }
    void setSoftKeyboardType(const QString& type);
    QString returnKeyLabel() const { return m_state.returnKeyLabel; }
    void setReturnKeyLabel(const QString& label);
    QString fontFamily() const { return m_state.fontFamily; }
    void setFontFamily(const QString& family);
    int fontSize() const { return m_state.fontSize; }
    void setFontSize(int size);
    quint32 color() const { return m_state.color; }
    void setColor(quint32 rgb);
    QString locale() const { return m_state.locale; }
    void setLocale(const QString& locale);
    bool displayAsPassword() const { return m_state.displayAsPassword; }
    void setDisplayAsPassword(bool password);
    int maxChars() const { return m_state.maxChars; }
    void setMaxChars(int count);
    QString restrict() const { return m_state.restrict; }
    void setRestrict(const QString& pattern);
    bool visible() const { return m_state.visible; }
    void setVisible(bool visible);
    bool editable() const { return m_state.editable; }
    void setEditable(bool editable);

    // Gives the field the keyboard focus (does nothing off stage).
    void assignFocus();
    bool hasFocus() const;

    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    template <class T>
    void change(T NativeFieldState::*member, const T& value);
    void push();
    void onEdited(const QString& text);
    void onFocus(bool in);
    void onKey(const QString& type, int keyCode);

    NativeFieldState m_state;
    std::weak_ptr<Stage> m_stage;
    std::unique_ptr<NativeFieldPeer> m_peer;
    bool m_disposed = false;
};

} // namespace rt
