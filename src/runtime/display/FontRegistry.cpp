/*
 * Builds Qt fonts from text formats and keeps them in a cache. The constructor fills the alias and
 * fallback tables once; font then cleans the numbers, looks for a cached font and otherwise
 * resolves the name to a family and weight. As the tables do not change after construction, cached
 * fonts never go stale.
 */
#include "runtime/display/FontRegistry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDebug>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// Case does not matter, and an unknown or empty name counts as normal weight.
int weightOf(const QString& name) {
    const QString w = name.toLower();
    if (w == QLatin1String("bold")) return QFont::Bold;
    if (w == QLatin1String("medium")) return QFont::Medium;
    if (w == QLatin1String("light")) return QFont::Light;
    if (w == QLatin1String("black")) return QFont::Black;
    return QFont::Normal;
}
} // namespace

FontRegistry& FontRegistry::instance() {
    static FontRegistry registry;
    return registry;
}

FontRegistry::FontRegistry() {
    // Set before the table is read, so these remain when the file is absent or lists no fallbacks.
    m_fallbacks = {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("NanumGothic")};
    loadAliases(QStringLiteral(":/fonts/aliases.json"));
}

void FontRegistry::loadAliases(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "FontRegistry: no alias table at" << path;
        return;
    }
    // Malformed JSON yields an empty object, which leaves the fallbacks and aliases as they are.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray fallbacks = root.value(QStringLiteral("fallbacks")).toArray();
    if (!fallbacks.isEmpty()) {
        // A list in the file replaces the built-in one and is not added to it.
        m_fallbacks.clear();
        for (const auto& f : fallbacks) m_fallbacks.append(f.toString());
    }
    const QJsonObject aliases = root.value(QStringLiteral("aliases")).toObject();
    for (auto it = aliases.begin(); it != aliases.end(); ++it) {
        const QJsonObject face = it.value().toObject();
        m_aliases.insert(it.key(), Face{face.value(QStringLiteral("family")).toString(),
                                        weightOf(face.value(QStringLiteral("weight")).toString())});
    }
}

// A name without an alias is taken as a family name of its own, in normal weight.
FontRegistry::Face FontRegistry::resolve(const QString& name) const {
    auto it = m_aliases.find(name);
    if (it != m_aliases.end()) return it.value();
    return Face{name, QFont::Normal};
}

QFont FontRegistry::font(const TextFormat& f) {
    const QString name = f.font.value_or(QStringLiteral("Noto Sans CJK KR"));
    // Formats built by hand skip TextFormat::merge: keep sizes finite and within what a screen shows.
    const double size = std::clamp(std::isfinite(f.size.value_or(12)) ? f.size.value_or(12) : 12.0, 1.0, 1000.0);
    const double spacing = std::isfinite(f.letterSpacing.value_or(0)) ? std::clamp(f.letterSpacing.value_or(0), -1000.0, 1000.0) : 0.0;
    const bool bold = f.bold.value_or(false);
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(name)
                            .arg(size)
                            .arg(bold)
                            .arg(f.italic.value_or(false))
                            .arg(f.underline.value_or(false))
                            .arg(spacing);
    auto cached = m_cache.find(key);
    if (cached != m_cache.end()) return cached.value();
    const Face face = resolve(name);
    QFont font;
    QStringList families{face.family};
    for (const auto& fb : m_fallbacks) {
        // A face that is itself a fallback is not listed twice.
        if (!families.contains(fb)) families.append(fb);
    }
    font.setFamilies(families);
    // Qt takes whole pixels here, so 12.5 becomes 13.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    // Bold raises a lighter face to bold but never thins a heavier one: light becomes bold, black
    // stays black.
    font.setWeight(QFont::Weight(bold ? std::max<int>(face.weight, QFont::Bold) : face.weight));
    font.setItalic(f.italic.value_or(false));
    font.setUnderline(f.underline.value_or(false));
    if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    m_cache.insert(key, font);
    return font;
}

} // namespace rt
