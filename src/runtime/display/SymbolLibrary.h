#pragma once

#include "runtime/display/DisplayObject.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

namespace rt {

class DisplayObjectContainer;

// The drawn symbols of the app, kept as data (assets/symbols/*.json, compiled in at ":/symbols/";
// the format is described in docs/symbols.md). A symbol is built by class name into a fresh tree:
// a Sprite ("container"), a MovieClip ("clip", frames and labels) or a SimpleButton ("button").
//
// A file loaded by name or as a document is checked when it is loaded, each symbol by building it
// once: a malformed file throws SymbolError naming the file and the field. That includes a symbol
// naming one that no file defines. The compiled-in files (loadAll) are checked whole by a test that
// builds every symbol; in a run each of their symbols is checked when it is first built (a broken one
// builds nothing and warns), so a start pays only for what it shows. A file that is not JSON or holds
// no symbols stops loadAll, and so the start.
class SymbolLibrary {
public:
    static SymbolLibrary& instance();

    // Loads every ":/symbols/*.json" (once) as one set. Throws SymbolError.
    void loadAll();
    // Begins reading and parsing the compiled-in files on threads of their own, so that a later
    // loadAll() only takes them in: main() calls it before the application object is made.
    static void startLoadingAll();
    // Loads files as one set: a symbol may name one defined in any file of the set (or loaded before);
    // one that names a symbol none of them defines fails once the set is read. Throws SymbolError.
    void loadFiles(const QStringList& paths);
    // Loads one file or one document on its own: every symbol it names must be known by its end.
    // `fileName` names it in errors. Throws SymbolError.
    void loadFile(const QString& path);
    void loadJson(const QByteArray& json, const QString& fileName);

    bool has(const QString& className) const { return m_symbols.contains(className); }
    // A new tree of the symbol; null (with a warning) for an unknown class name.
    DisplayObjectPtr create(const QString& className);
    template <class T>
    std::shared_ptr<T> createAs(const QString& className) {
        return std::dynamic_pointer_cast<T>(create(className));
    }
    // Builds the symbol's children (and, for a MovieClip target, its frames) into an existing
    // container, so a view class can stand on a symbol. Returns false for an unknown class name.
    bool populate(DisplayObjectContainer& target, const QString& className);

    // Forgets every symbol (tests).
    void clear();

    struct Entry {
        QJsonObject definition;
        QString file;
    };

private:
    SymbolLibrary() = default;
    void check(const QString& className);
    // Adds a file's symbols (unchecked); returns their names. Throws SymbolError.
    QStringList add(const QJsonObject& symbols, const QString& fileName);

    QHash<QString, Entry> m_symbols;
    QSet<QString> m_unchecked; // loaded by loadAll, checked when first built
    bool m_inSet = false;   // within loadFiles: a missing nested symbol may come with a later file
    QStringList m_waiting;  // symbols of the set naming one not read yet
    bool m_loadedAll = false;
};

} // namespace rt
