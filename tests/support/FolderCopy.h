#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zeltest {

// Copies one file's bytes into a new file. QFile::copy commits through a save file that syncs the
// copy to the disk; a test's throw-away folders need no such promise, and on a busy disk each sync
// costs more than the copy.
inline bool copyFileUnsynced(const QString& from, const QString& to) {
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const QByteArray bytes = in.readAll();
    if (out.write(bytes) == bytes.size()) return true;
    out.remove();
    return false;
}

// Copies every file and folder below `from` into `to` (made when missing); files already in `to`
// are kept. False when a file could not be copied.
inline bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    bool ok = true;
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) ok = copyFolder(entry.filePath(), target) && ok;
        else if (!QFile::exists(target)) ok = copyFileUnsynced(entry.filePath(), target) && ok;
    }
    return ok;
}

} // namespace zeltest
