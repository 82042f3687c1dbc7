#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

// Member passwords are kept as PBKDF2-SHA256 of a random per-member salt, never in the clear.
class PasswordHasher {
public:
    static constexpr int ITERATIONS = 20000;
    static constexpr int SALT_BYTES = 16;
    static constexpr int HASH_BYTES = 32;

    static QByteArray newSalt();
    static QByteArray hash(const QString& password, const QByteArray& salt, int iterations = ITERATIONS);
    // Constant-time comparison of the stored hash with the hash of the given password, made with
    // the iteration count stored beside it.
    static bool matches(const QString& password, const QByteArray& salt, const QByteArray& storedHash, int iterations);
};

} // namespace standin
