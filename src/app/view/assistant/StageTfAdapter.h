#pragma once

#include "app/view/assistant/StageTfData.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class NativeTextField;
class Stage;
} // namespace rt

namespace zel {

// The native text-input fields of the account pages: their descriptions by page name, and the one
// way a field is made from a description.
class StageTfAdapter {
public:
    StageTfAdapter() = delete;

    static inline const QString KEYBOARD_EMAIL = QStringLiteral("email");
    static inline const QString RETURN_NEXT = QStringLiteral("next");
    static inline const QString RETURN_GO = QStringLiteral("go");
    static inline const QString FONT = QStringLiteral("Noto_Sans_CJK_KR_Regular");
    static constexpr uint COLOR = 0xB8D0F7;
    static inline const QString LOCALE = QStringLiteral("en_US");
    static constexpr uint DEFAULT_FONT_SIZE = 30;
    static constexpr uint DESKTOP_LOGIN_FONT_SIZE = 20;

    // New descriptions of the page's fields, in the order of its fields; an unknown name gives none.
    // The login page takes its desktop places and size in the desktop form.
    static QList<StageTfData> setStageTf(const QString& pageName);
    // The same for the phone form (true) or the desktop form (false).
    static QList<StageTfData> setStageTf(const QString& pageName, bool isMobile);
    // A native field set up from the description, in the platform's order: keyboard, return key,
    // font, size, colour, locale, stage (shown from then on), viewport, text.
    static std::shared_ptr<rt::NativeTextField> matchTf(const StageTfData& data, const std::shared_ptr<rt::Stage>& stage);
    // The font size of a form's native field: the given size, else 30.
    static uint setFontSize(uint size = DEFAULT_FONT_SIZE) { return size; }
};

} // namespace zel
