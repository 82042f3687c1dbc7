/*
 * Turns relative names into absolute paths and refuses those that leave the storage root.
 * resolve() normalizes the name and passes it to contains(), which tests twice: first the cleaned
 * text, then the path with its links followed. The root is worked out again on each call, so a
 * setRoot() counts from the next call on.
 */
#include "runtime/services/StorageFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rt {

namespace {
QString& configuredRoot() {
    static QString root;
    return root;
}

// The canonical form of the deepest part of `path` that exists, so links are followed.
QString canonicalPrefix(const QString& path) {
    QString existing = path;
    QString rest;
    // A file about to be written doesn't exist yet, so missing parts are cut off the end. For
    // /data/a/b.txt with only /data present, rest grows to /a/b.txt and is put back after the
    // canonical /data.
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0) return path;
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical + rest;
}

bool isUnder(const QString& path, const QString& root) {
    // The added slash keeps /data2 from passing as part of /data; the root itself doesn't count as
    // inside.
    return path.startsWith(root + u'/') && path.size() > root.size() + 1;
}
} // namespace

QString StorageFolder::root() {
    QString root = configuredRoot();
    if (root.isEmpty()) root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    root = QDir::cleanPath(QDir(root).absolutePath());
    QDir().mkpath(root);
    return root;
}

void StorageFolder::setRoot(const QString& path) {
    configuredRoot() = path;
}

QString StorageFolder::resolve(const QString& relative) {
    QString name = relative;
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.contains(QChar(0)) || QDir::isAbsolutePath(name)) return {};
    const QString base = root();
    const QString path = QDir::cleanPath(base + u'/' + name);
    return contains(path) ? path : QString();
}

bool StorageFolder::contains(const QString& absolutePath) {
    const QString base = root();
    const QString path = QDir::cleanPath(absolutePath);
    if (!isUnder(path, base)) return false;
    // The root is made canonical too, or a root reached through a link would reject its own files.
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    return isUnder(canonicalPrefix(path), canonicalBase.isEmpty() ? base : canonicalBase);
}

} // namespace rt
