#pragma once

#include "runtime/services/InstallerHandOver.h"

#include <QFile>
#include <QList>

namespace rt {

// A hand-over for tests: it starts nothing and ends nothing; it keeps what it was handed (the
// package's bytes as they were at that moment) and how often the app asked to quit.
class RecordingInstallerHandOver final : public InstallerHandOver {
public:
    struct HandedOver {
        QString path;
        QString versionText;
        QByteArray bytes;
    };

    bool open(const QString& packagePath, const QString& versionText) override {
        QFile file(packagePath);
        const bool readable = file.open(QIODevice::ReadOnly);
        m_handedOver.append({packagePath, versionText, readable ? file.readAll() : QByteArray()});
        return readable && !m_refuses;
    }
    void quit() override { ++m_quits; }

    const QList<HandedOver>& handedOver() const { return m_handedOver; }
    int quits() const { return m_quits; }
    // Every hand-over fails while set, as on a desktop with no handler for the package.
    void setRefuses(bool refuses) { m_refuses = refuses; }

private:
    QList<HandedOver> m_handedOver;
    int m_quits = 0;
    bool m_refuses = false;
};

} // namespace rt
