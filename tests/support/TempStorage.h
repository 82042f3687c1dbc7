#pragma once

#include "support/ScratchDir.h"

#include <QDir>

namespace zeltest {

// A temporary folder that is removed with the scope; tests use it as the app's storage folder.
class TempStorage {
public:
    TempStorage() { m_dir.setAutoRemove(true); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }
    bool isValid() const { return m_dir.isValid(); }

private:
    ScratchDir m_dir;
};

} // namespace zeltest
