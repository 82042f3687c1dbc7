/*
 * Builds JSON text by appending to one byte buffer, with no document tree in between. Each key,
 * string or opening bracket first passes through beforeValue, which places the comma; a stack of
 * flags, one per open object or array, remembers whether one is due. Text goes through
 * appendEscaped, which writes by raw pointer into space reserved for the worst case. The caller
 * must balance each open with its close and follow each key with its value.
 */
#include "JsonText.h"

#include <QChar>

namespace standin {

namespace {

char hexDigit(uint value) {
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

char* writeUnicodeEscape(char* out, char16_t unit) {
    *out++ = '\\';
    *out++ = 'u';
    *out++ = hexDigit(unit >> 12 & 0xf);
    *out++ = hexDigit(unit >> 8 & 0xf);
    *out++ = hexDigit(unit >> 4 & 0xf);
    *out++ = hexDigit(unit & 0xf);
    return out;
}

// Starts at two bytes, because the caller handles ASCII itself. U+AC00 takes the middle branch and
// becomes ea b0 80.
char* writeUtf8(char* out, char32_t code) {
    if (code < 0x800) {
        *out++ = char(0xc0 | code >> 6);
    } else if (code < 0x10000) {
        *out++ = char(0xe0 | code >> 12);
        *out++ = char(0x80 | (code >> 6 & 0x3f));
    } else {
        *out++ = char(0xf0 | code >> 18);
        *out++ = char(0x80 | (code >> 12 & 0x3f));
        *out++ = char(0x80 | (code >> 6 & 0x3f));
    }
    *out++ = char(0x80 | (code & 0x3f));
    return out;
}

} // namespace

void JsonText::appendEscaped(QByteArray& bytes, QStringView text) {
    // Written in place: a code unit takes at most six bytes (an escape), the quotes two more.
    const qsizetype start = bytes.size();
    bytes.resize(start + 6 * text.size() + 2);
    char* out = bytes.data() + start;
    *out++ = '"';
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    while (unit != end) {
        const char16_t u = *unit++;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                *out++ = char(u);
                continue;
            }
            *out++ = '\\';
            switch (u) {
            case '"': *out++ = '"'; break;
            case '\\': *out++ = '\\'; break;
            case '\b': *out++ = 'b'; break;
            case '\f': *out++ = 'f'; break;
            case '\n': *out++ = 'n'; break;
            case '\r': *out++ = 'r'; break;
            case '\t': *out++ = 't'; break;
            default:
                *out++ = 'u';
                *out++ = '0';
                *out++ = '0';
                *out++ = hexDigit(u >> 4);
                *out++ = hexDigit(u & 0xf);
            }
        } else if (QChar::isHighSurrogate(u) && unit != end && QChar::isLowSurrogate(*unit)) {
            // The low half is consumed here too, so the loop moves on by two units.
            out = writeUtf8(out, QChar::surrogateToUcs4(u, *unit++));
        } else if (QChar::isSurrogate(u)) {
            // A half of a pair cannot be UTF-8: it is written as its escape.
            out = writeUnicodeEscape(out, u);
        } else {
            out = writeUtf8(out, u);
        }
    }
    *out++ = '"';
    bytes.truncate(out - bytes.data());
}

// A value right after its key takes no comma, as the key already placed it. At the top level the
// stack is empty and nothing is written.
void JsonText::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasItems.empty()) {
        if (m_hasItems.back()) m_out += ',';
        m_hasItems.back() = true;
    }
}

void JsonText::open(char bracket) {
    // Must run before the push: the comma belongs to the enclosing object or array, not to the new
    // one.
    beforeValue();
    m_out += bracket;
    m_hasItems.push_back(false);
}

void JsonText::close(char bracket) {
    m_out += bracket;
    m_hasItems.pop_back();
}

JsonText& JsonText::key(QStringView name) {
    beforeValue();
    appendEscaped(m_out, name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonText& JsonText::string(QStringView value) {
    beforeValue();
    appendEscaped(m_out, value);
    return *this;
}

} // namespace standin
