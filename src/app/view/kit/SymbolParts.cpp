/*
 * Walks instance names to a part, builds symbols into containers and words the errors for both.
 * The require() template calls find() first, then picks missing() or wrongKind() for the exception
 * text.
 */
#include "app/view/kit/SymbolParts.h"

#include "runtime/display/SymbolLibrary.h"

#include <cxxabi.h>
#include <cstdlib>

namespace zel {

namespace {
// "rt::TextField" rather than a mangled name.
QString kindName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = status == 0 && readable ? QString::fromUtf8(readable) : QString::fromUtf8(type.name());
    // The demangler allocates its result with malloc, so it is released with free; a null result
    // is harmless here.
    std::free(readable);
    name.remove(QStringLiteral("rt::"));
    return name;
}
} // namespace

rt::DisplayObjectPtr SymbolParts::find(const rt::DisplayObjectContainer& root, const QString& path) {
    const QStringList steps = path.split(QLatin1Char('.'));
    const rt::DisplayObjectContainer* at = &root;
    rt::DisplayObjectPtr found;
    for (const QString& step : steps) {
        if (!at) return nullptr;
        found = at->getChildByName(step);
        if (!found) return nullptr;
        // Null for a part that is no container, which matters only if another step follows: in
        // "perMc.perTf" perMc must be a container, perTf need not be.
        at = dynamic_cast<const rt::DisplayObjectContainer*>(found.get());
    }
    return found;
}

void SymbolParts::build(rt::DisplayObjectContainer& target, const QString& symbol) {
    rt::SymbolLibrary& library = rt::SymbolLibrary::instance();
    // Loads once per run; the app has loaded at start-up, a test may not have.
    if (!library.has(symbol)) library.loadAll();
    if (!library.populate(target, symbol))
        throw ViewPartError(QStringLiteral("no symbol \"%1\" in assets/symbols").arg(symbol));
}

QString SymbolParts::missing(const QString& symbol, const QString& path, const std::type_info& expected) {
    // One arg() call fills all the places in a single pass, so a "%1" inside a name is not
    // replaced again.
    return QStringLiteral("symbol \"%1\": no part \"%2\" (a %3 expected)").arg(symbol, path, kindName(expected));
}

QString SymbolParts::wrongKind(const QString& symbol, const QString& path, const std::type_info& expected,
                               const rt::DisplayObject& found) {
    // typeid of the reference gives the object's real class, not DisplayObject.
    return QStringLiteral("symbol \"%1\": part \"%2\" is a %3, not a %4")
        .arg(symbol, path, kindName(typeid(found)), kindName(expected));
}

} // namespace zel
