#pragma once

#include <QByteArray>
#include <QStringView>
#include <vector>

namespace standin {

// Writes compact JSON text straight into bytes, exactly as QJsonDocument::toJson(Compact) writes the
// same document (its escapes, its UTF-8), for replies too big to build as QJsonObjects first. The
// caller gives an object's keys in the order a QJsonObject keeps them (sorted by UTF-16 code unit).
class JsonText {
public:
    JsonText() { m_out.reserve(16 * 1024); }
    JsonText& beginObject() { open('{'); return *this; }
    JsonText& endObject() { close('}'); return *this; }
    JsonText& beginArray() { open('['); return *this; }
    JsonText& endArray() { close(']'); return *this; }
    // The key of the next value in the object being written.
    JsonText& key(QStringView name);
    JsonText& string(QStringView value);
    // key(name).string(value)
    JsonText& field(QStringView name, QStringView value) { return key(name).string(value); }

    QByteArray take() { return std::move(m_out); }

    // A text as JSON writes it, quotes included.
    static void appendEscaped(QByteArray& out, QStringView text);

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    QByteArray m_out;
    std::vector<bool> m_hasItems; // per open object or array: whether a member is written
    bool m_afterKey = false;
};

} // namespace standin
