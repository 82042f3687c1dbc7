#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace korvane7 {

// The form variables of one request, in the order they were first set. A value is sent as its text:
// numbers in decimal (integral values without ".0"), texts as they are; setting a name again
// replaces its value.
class Variable {
public:
    using Pairs = QList<std::pair<QString, QString>>;

    void setValue(const QString& name, const QVariant& value = {});
    // "dummy" = the current time in epoch milliseconds, so that no cache answers with an older reply.
    void addDate();
    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const Pairs& getURLVariable() const { return m_pairs; }

    // The one list of variables whose values never reach the log: passwords, certification and
    // session codes, and personal data.
    static const QStringList& maskedNames();
    static bool isMasked(const QString& name) { return maskedNames().contains(name); }
    // Masks one more variable of this request only (a value that carries a secret under a plain
    // name, such as an error report quoting session codes).
    void maskInLog(const QString& name) { m_maskedHere.append(name); }
    bool isMaskedInLog(const QString& name) const { return isMasked(name) || m_maskedHere.contains(name); }
    static QString textOf(const QVariant& value);

private:
    Pairs m_pairs;
    QStringList m_maskedHere;
};

} // namespace korvane7
