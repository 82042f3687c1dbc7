/*
 * Reads values out of parsed JSON without failing: a step that leads nowhere gives an absent
 * reader, and the conversions have a default for what they cannot convert. parse makes the root
 * reader, member and at step inward and return a new reader holding its own value, and the
 * conversions come last. The numeric ones share numberOf, where NaN means "no number"; the integer
 * ones pass that through clampToInt, which turns it into 0.
 */
#include "korvane7/data/JsonReader.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <cmath>
#include <limits>

namespace korvane7 {

namespace {

// The number a value stands for, or NaN. An empty (or blank) text counts as 0, as the service
// sends "" for an unset figure.
double numberOf(const QJsonValue& v) {
    if (v.isDouble())
        return v.toDouble();
    if (v.isBool())
        return v.toBool() ? 1.0 : 0.0;
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0.0;
        bool ok = false;
        // The C locale keeps "." as the decimal point whatever the user's settings. A text that
        // reads as infinity is refused below, so it counts as no number.
        const double d = QLocale::c().toDouble(t, &ok);
        if (!ok || !std::isfinite(d))
            return std::numeric_limits<double>::quiet_NaN();
        return d;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Casting a double outside the integer's range is undefined behaviour, so the limits are tested
// before the cast. For int, 2147483647.5 truncates to 2147483647 and is cast, while 3e9 gives the
// maximum. The qint64 maximum has no exact double, which is why the upper test uses the power of
// two.
template <class Int>
Int clampToInt(double d) {
    if (std::isnan(d))
        return 0;
    const double t = std::trunc(d);
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // The largest double strictly below 2^bits fits; compare against the power itself.
    constexpr double hi = -lo;
    if (t <= lo)
        return std::numeric_limits<Int>::min();
    if (t >= hi)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(t);
}

} // namespace

JsonReader::JsonReader(const QJsonValue& value) : m_value(value) {}
JsonReader::JsonReader(const QJsonObject& object) : m_value(object) {}
JsonReader::JsonReader(const QJsonArray& array) : m_value(array) {}

JsonReader JsonReader::parse(const QByteArray& text, QString* error) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError || doc.isNull()) {
        if (error)
            *error = err.error != QJsonParseError::NoError ? err.errorString() : QStringLiteral("empty reply");
        return {};
    }
    // Clearing the text on success lets a caller reuse one string and test it for emptiness.
    if (error)
        error->clear();
    return doc.isObject() ? JsonReader(doc.object()) : JsonReader(doc.array());
}

JsonReader JsonReader::parse(const QString& text, QString* error) {
    return parse(text.toUtf8(), error);
}

// A member holding JSON null is found and stays present; only a missing key gives an absent
// reader.
JsonReader JsonReader::member(const QString& key) const {
    if (!m_value.isObject())
        return {};
    const QJsonObject o = m_value.toObject();
    const auto it = o.constFind(key);
    return it == o.constEnd() ? JsonReader() : JsonReader(it.value());
}

bool JsonReader::has(const QString& key) const {
    return m_value.isObject() && m_value.toObject().contains(key);
}

// The keys come in QJsonObject's sorted order, not in the order of the reply text.
QStringList JsonReader::keys() const {
    return m_value.isObject() ? m_value.toObject().keys() : QStringList();
}

JsonReader JsonReader::at(qsizetype index) const {
    if (!m_value.isArray() || index < 0)
        return {};
    const QJsonArray a = m_value.toArray();
    return index < a.size() ? JsonReader(a.at(index)) : JsonReader();
}

qsizetype JsonReader::size() const {
    return m_value.isArray() ? m_value.toArray().size() : 0;
}

// The 9.0e15 limit lies just under 2^53, up to which a double holds each whole number exactly.
// Larger and fractional values get the shortest text that reads back as the same double.
QString JsonReader::numberText(double d) {
    // Integral values print as integers so ids and 14-digit times keep every digit.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString JsonReader::asText(const QString& fallback) const {
    switch (m_value.type()) {
    case QJsonValue::String: {
        // A present empty text stays distinct from an absent one (a null QString).
        const QString t = m_value.toString();
        return t.isNull() ? QStringLiteral("") : t;
    }
    case QJsonValue::Double:
        return numberText(m_value.toDouble());
    case QJsonValue::Bool:
        return m_value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
    case QJsonValue::Array:
        // Objects and lists become compact JSON, so is() compares them in that form.
        return QString::fromUtf8(m_value.isObject()
                                     ? QJsonDocument(m_value.toObject()).toJson(QJsonDocument::Compact)
                                     : QJsonDocument(m_value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return fallback;
}

int JsonReader::asInt() const { return clampToInt<int>(numberOf(m_value)); }

qint64 JsonReader::asInt64() const { return clampToInt<qint64>(numberOf(m_value)); }

// Going through 64 bits keeps values above the int maximum: 3000000000 stays as it is, and
// 5000000000 clamps to 4294967295.
uint JsonReader::asUInt() const {
    const qint64 v = asInt64();
    if (v <= 0)
        return 0;
    return v > std::numeric_limits<uint>::max() ? std::numeric_limits<uint>::max() : static_cast<uint>(v);
}

double JsonReader::asNumber() const { return numberOf(m_value); }

double JsonReader::asNumberOr(double fallback) const {
    const double d = numberOf(m_value);
    return std::isnan(d) ? fallback : d;
}

bool JsonReader::asBool() const {
    switch (m_value.type()) {
    case QJsonValue::Bool:
        return m_value.toBool();
    case QJsonValue::Double:
        return m_value.toDouble() != 0.0 && !std::isnan(m_value.toDouble());
    case QJsonValue::String: {
        const QString t = m_value.toString();
        // Texts are compared exactly, without trimming or number parsing: "2" and "TRUE" are
        // false, although the number 2 is true.
        return t == QLatin1String("1") || t == QLatin1String("true");
    }
    default:
        return false;
    }
}

} // namespace korvane7
