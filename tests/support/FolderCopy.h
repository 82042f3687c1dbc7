#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zeltest {

// Copies every file and folder below `from` into `to` (made when missing); files already in `to`
// are kept. False when a file could not be copied.
inline bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    bool ok = true;
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) ok = copyFolder(entry.filePath(), target) && ok;
        else if (!QFile::exists(target)) ok = QFile::copy(entry.filePath(), target) && ok;
    }
    return ok;
}

} // namespace zeltest
