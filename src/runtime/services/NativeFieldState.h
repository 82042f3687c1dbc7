#pragma once

#include <QRectF>
#include <QString>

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

} // namespace rt
