#pragma once

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zeltest {

// A test's throw-away folder (the app's storage, the stand-in's store), removed with the object. It
// lies in the machine's memory-backed folder where there is one: the app and the stand-in sync their
// databases and downloaded files to the disk, and on a busy disk those waits were half of a short
// test's time. Elsewhere it lies in the usual temporary folder.
class ScratchDir : public QTemporaryDir {
public:
    ScratchDir() : QTemporaryDir(pattern()) {}

private:
    static QString pattern() {
        static const QString made = [] {
            const QFileInfo memory(QStringLiteral("/dev/shm"));
            const QString root = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
            return QDir(root).filePath(QStringLiteral("zeltest-XXXXXX"));
        }();
        return made;
    }
};

} // namespace zeltest
