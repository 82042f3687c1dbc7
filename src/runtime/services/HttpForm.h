#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

namespace rt {

// Form variables on the wire (application/x-www-form-urlencoded), in UTF-8.
class HttpForm {
public:
    using Variables = QList<std::pair<QString, QString>>;

    // "name=value&..." with every byte outside the unreserved set percent-encoded, in the given order.
    static QByteArray encode(const Variables& variables);
    static QByteArray encodePair(const QString& name, const QString& value);
    // The reverse; "+" reads as a space, a malformed escape is kept as it stands.
    static Variables decode(const QByteArray& form);
    // The address with the variables appended as its query (after any query it already has).
    static QUrl withQuery(const QString& url, const Variables& variables);
};

} // namespace rt
