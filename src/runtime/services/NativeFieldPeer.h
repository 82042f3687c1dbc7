#pragma once

#include <QRectF>
#include <QString>
#include <functional>

namespace rt {

// Everything a native text-input field shows, in stage coordinates.
struct NativeFieldState {
    QString softKeyboardType = QStringLiteral("default"); // "default", "email", "number", "phone", "url", "contact"
    QString returnKeyLabel = QStringLiteral("default");   // "default", "done", "go", "next", "search"
    QString fontFamily;
    int fontSize = 12;
    quint32 color = 0x000000; // RGB
    QString locale = QStringLiteral("en");
    QRectF viewPort;
    QString text;
    bool displayAsPassword = false;
    int maxChars = 0; // 0 = no limit
    QString restrict;
    bool visible = true;
    bool editable = true;
};

// The platform side of one native field, made by a NativeFieldHost. It reports what the user does
// through the callbacks it was made with; key codes are those of KeyCode (Enter and Next are 13).
class NativeFieldPeer {
public:
    struct Events {
        std::function<void()> focusIn;
        std::function<void()> focusOut;
        std::function<void(int keyCode)> keyDown;
        std::function<void(int keyCode)> keyUp;
        std::function<void(const QString& text)> edited;
    };

    virtual ~NativeFieldPeer() = default;
    virtual void update(const NativeFieldState& state) = 0;
    virtual void focus() = 0;
    virtual bool hasFocus() const = 0;
};

} // namespace rt
