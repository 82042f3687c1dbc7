#pragma once

#include "runtime/display/TextFormat.h"

#include <QFont>
#include <QHash>
#include <QStringList>

namespace rt {

// Turns the font names of text formats into Qt fonts. Names the screens use that no installed
// family carries (e.g. "SF_UI_Display_Bold") resolve through the alias table
// ":/fonts/aliases.json" to a family and weight we ship; every font falls back to the Korean faces
// (Noto Sans CJK KR, then Nanum) so Hangul always shows. Fonts are found through fontconfig.
class FontRegistry {
public:
    static FontRegistry& instance();

    // The font for a complete format (size in pixels, bold, italic, underline, letter spacing).
    QFont font(const TextFormat& format);
    // The family and weight a font name stands for.
    struct Face {
        QString family;
        int weight = QFont::Normal;
    };
    Face resolve(const QString& name) const;
    const QStringList& fallbacks() const { return m_fallbacks; }

private:
    FontRegistry();
    void loadAliases(const QString& path);

    QHash<QString, Face> m_aliases;
    QStringList m_fallbacks;
    QHash<QString, QFont> m_cache;
};

} // namespace rt
