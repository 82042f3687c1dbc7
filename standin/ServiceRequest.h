#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace standin {

// One request to the stand-in, whichever way it came (loopback HTTP or the in-process test transport).
struct ServiceRequest {
    QString path;                       // the URL path as requested, e.g. "/Api/LoginCertify.aspx"
    QString method = QStringLiteral("GET");
    QHash<QString, QString> variables;  // query and form variables (a form value wins over the query's)
    QHash<QString, QString> cookies;

    bool has(const QString& name) const { return variables.contains(name); }
    QString var(const QString& name) const { return variables.value(name); }

    // A variable read strictly as a whole number within [min, max]: surrounding blanks are allowed,
    // anything else (empty, a fraction, letters, out of range) gives nothing.
    std::optional<qint64> integer(const QString& name, qint64 min, qint64 max) const {
        bool ok = false;
        const qint64 value = var(name).trimmed().toLongLong(&ok);
        if (!ok || value < min || value > max)
            return std::nullopt;
        return value;
    }
};

} // namespace standin
