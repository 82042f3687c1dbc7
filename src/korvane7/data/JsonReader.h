#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace korvane7 {

// Read-only view of one value of a service reply, tolerant by construction: a member that is
// missing, a row past the end of a list or a step into something that is not an object or a list
// reads as absent instead of failing. The service sends numbers both as JSON numbers and as texts,
// so every conversion accepts either form. Nothing here can index out of range or yield a NaN
// where an integer is asked for.
class JsonReader {
public:
    JsonReader() = default;                         // absent
    explicit JsonReader(const QJsonValue& value);
    explicit JsonReader(const QJsonObject& object);
    explicit JsonReader(const QJsonArray& array);

    // The JSON tree of a reply text; absent when the text is not a JSON object or list.
    static JsonReader parse(const QByteArray& text, QString* error = nullptr);
    static JsonReader parse(const QString& text, QString* error = nullptr);

    bool isAbsent() const { return m_value.isUndefined(); }
    bool isPresent() const { return !isAbsent(); }
    bool isNull() const { return m_value.isNull(); }
    bool isObject() const { return m_value.isObject(); }
    bool isArray() const { return m_value.isArray(); }
    bool isText() const { return m_value.isString(); }
    bool isNumber() const { return m_value.isDouble(); }
    bool isBool() const { return m_value.isBool(); }

    // A member of an object (absent when missing or when this is not an object).
    JsonReader member(const QString& key) const;
    JsonReader operator[](const QString& key) const { return member(key); }
    JsonReader operator[](const char* key) const { return member(QString::fromUtf8(key)); }
    bool has(const QString& key) const;
    QStringList keys() const;

    // A row of a list (absent when out of range or when this is not a list).
    JsonReader at(qsizetype index) const;
    JsonReader operator[](int index) const { return at(index); }
    qsizetype size() const;                          // rows of a list, 0 for anything else
    bool isEmpty() const { return size() == 0; }

    // The value as text: texts as they are, numbers in decimal (integral values without ".0"),
    // flags as "true"/"false"; `fallback` for absent and null. A present text, even "", is never
    // a null QString, so callers can keep "absent" apart from "empty".
    QString asText(const QString& fallback = QString()) const;
    // A number as the service writes it: integral values without ".0" and with every digit.
    static QString numberText(double d);
    // Drops the fraction; empty, missing, null or non-numeric gives 0; out-of-range values clamp.
    int asInt() const;
    qint64 asInt64() const;
    // As `asInt`, never negative (a negative value reads as 0).
    uint asUInt() const;
    // Empty text gives 0; missing, null or non-numeric gives NaN (callers test with std::isnan).
    double asNumber() const;
    // `asNumber`, with `fallback` in place of NaN.
    double asNumberOr(double fallback) const;
    // True for JSON true, a non-zero number, or the texts "1" and "true".
    bool asBool() const;
    // True when the value's text equals `flagText` exactly (the service's "Y", "True", "S" ...).
    bool is(const QString& flagText) const { return isPresent() && !isNull() && asText() == flagText; }

    const QJsonValue& raw() const { return m_value; }

private:
    QJsonValue m_value{QJsonValue::Undefined};
};

} // namespace korvane7
