#pragma once

#include <QString>
#include <QStringList>

namespace zeltest {

// Collects what happened, in order, so a test can compare the sequence with one QCOMPARE.
class Recorder {
public:
    void add(const QString& what) { m_log.append(what); }
    const QStringList& log() const { return m_log; }
    QString joined(const QString& sep = QStringLiteral(",")) const { return m_log.join(sep); }
    void clear() { m_log.clear(); }

private:
    QStringList m_log;
};

} // namespace zeltest
