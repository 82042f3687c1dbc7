/*
 * Converts name and value pairs to and from the form encoding and appends them to the query of an
 * address. Encoding writes a space as "%20", while decoding accepts both that and "+".
 */
#include "runtime/services/HttpForm.h"

namespace rt {

QByteArray HttpForm::encodePair(const QString& name, const QString& value) {
    return QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
}

QByteArray HttpForm::encode(const Variables& variables) {
    QByteArray out;
    for (const auto& [name, value] : variables) {
        // An encoded pair holds at least "=", so the output is empty only before the first pair.
        if (!out.isEmpty()) out += '&';
        out += encodePair(name, value);
    }
    return out;
}

HttpForm::Variables HttpForm::decode(const QByteArray& form) {
    Variables out;
    const auto text = [](QByteArray part) {
        // Done before the percent decoding so that an escaped plus survives: "a+b%2Bc" becomes "a
        // b+c".
        part.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    for (const QByteArray& pair : form.split('&')) {
        if (pair.isEmpty()) continue;
        // Only the first "=" splits: "a=b=c" gives the name "a" and the value "b=c".
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0) out.append({text(pair), QString()});
        else out.append({text(pair.left(eq)), text(pair.mid(eq + 1))});
    }
    return out;
}

QUrl HttpForm::withQuery(const QString& url, const Variables& variables) {
    QUrl address(url, QUrl::StrictMode);
    if (variables.isEmpty() || !address.isValid()) return address;
    const QString encoded = QString::fromLatin1(encode(variables));
    const QString existing = address.query(QUrl::FullyEncoded);
    // With the query "x=1", the pair "a" and "b c" gives "x=1&a=b%20c".
    address.setQuery(existing.isEmpty() ? encoded : existing + u'&' + encoded, QUrl::StrictMode);
    return address;
}

} // namespace rt
