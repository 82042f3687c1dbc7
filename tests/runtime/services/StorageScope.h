#pragma once

#include "runtime/services/StorageFolder.h"
#include "support/TempStorage.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace zeltest {

// A temporary folder set as the app's storage folder for the life of the scope.
class StorageScope {
public:
    StorageScope() { rt::StorageFolder::setRoot(m_temp.path()); }
    ~StorageScope() { rt::StorageFolder::setRoot(QString()); }
    StorageScope(const StorageScope&) = delete;
    StorageScope& operator=(const StorageScope&) = delete;

    QString path() const { return m_temp.path(); }
    QString file(const QString& relative) const { return m_temp.file(relative); }

    // Writes a file (and its folders); false when it cannot.
    bool write(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(file(relative)).absolutePath());
        QFile out(file(relative));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }
    QByteArray read(const QString& relative) const {
        QFile in(file(relative));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    // Every file below the folder, relative and sorted (hidden ones too: temporary files show).
    QStringList files() const {
        QStringList out;
        QDirIterator it(path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) out << QDir(path()).relativeFilePath(it.next());
        out.sort();
        return out;
    }

private:
    TempStorage m_temp;
};

} // namespace zeltest
