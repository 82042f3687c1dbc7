/*
 * Reads a notification body by trying the types it may hold one after another. number() gathers
 * the integer types into a qint64, and the other numeric readers and text() build on it, so a new
 * integer type has to be added only there. Values too large for the result are clamped instead of
 * wrapping round.
 */
#include "app/control/NoteReader.h"

#include <limits>

namespace zel {

std::optional<qint64> NoteReader::number() const {
    if (const int* v = m_note.bodyAs<int>()) return *v;
    if (const uint* v = m_note.bodyAs<uint>()) return static_cast<qint64>(*v);
    if (const qint64* v = m_note.bodyAs<qint64>()) return *v;
    // long is a type of its own beside int and qint64, even where the widths are equal, so it
    // needs its own test.
    if (const long* v = m_note.bodyAs<long>()) return static_cast<qint64>(*v);
    if (const quint64* v = m_note.bodyAs<quint64>())
        return *v > static_cast<quint64>(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                             : static_cast<qint64>(*v);
    if (const unsigned long* v = m_note.bodyAs<unsigned long>())
        return *v > static_cast<unsigned long>(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                                   : static_cast<qint64>(*v);
    return std::nullopt;
}

qint64 NoteReader::int64Or(qint64 fallback) const {
    return number().value_or(fallback);
}

int NoteReader::intOr(int fallback) const {
    const auto value = number();
    if (!value) return fallback;
    // Clamped to the nearest limit: 3000000000 gives 2147483647, not a negative number.
    if (*value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (*value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(*value);
}

uint NoteReader::uintOr(uint fallback) const {
    const auto value = number();
    // A negative number counts as no number, while one that is too large is clamped: -1 gives the
    // fallback, 5000000000 gives 4294967295.
    if (!value || *value < 0) return fallback;
    if (*value > std::numeric_limits<uint>::max()) return std::numeric_limits<uint>::max();
    return static_cast<uint>(*value);
}

double NoteReader::realOr(double fallback) const {
    if (const double* v = m_note.bodyAs<double>()) return *v;
    if (const float* v = m_note.bodyAs<float>()) return *v;
    const auto value = number();
    return value ? static_cast<double>(*value) : fallback;
}

bool NoteReader::boolOr(bool fallback) const {
    // Only a real bool counts; a body of the number 1 gives the fallback.
    if (const bool* v = m_note.bodyAs<bool>()) return *v;
    return fallback;
}

QString NoteReader::text(const QString& fallback) const {
    if (const QString* v = m_note.bodyAs<QString>()) return *v;
    // A C string arrives as a pointer, which may be null; that reads as the fallback.
    if (const char* const* v = m_note.bodyAs<const char*>()) return *v ? QString::fromUtf8(*v) : fallback;
    if (const auto value = number()) return QString::number(*value);
    return fallback;
}

} // namespace zel
