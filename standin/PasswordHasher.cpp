/*
 * Makes salts, derives password hashes and checks a password by deriving again with the stored
 * salt and iteration count.
 */
#include "PasswordHasher.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace standin {

QByteArray PasswordHasher::newSalt() {
    QByteArray salt(SALT_BYTES, Qt::Uninitialized);
    // Fills whole 32-bit words, here 16 / 4 = 4, so SALT_BYTES must stay a multiple of 4 or the
    // last bytes remain uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SALT_BYTES / 4);
    return salt;
}

QByteArray PasswordHasher::hash(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              static_cast<quint64>(iterations), HASH_BYTES);
}

bool PasswordHasher::matches(const QString& password, const QByteArray& salt, const QByteArray& storedHash, int iterations) {
    // The loop below reads HASH_BYTES bytes of the stored hash, so another length must be refused
    // first.
    if (salt.isEmpty() || storedHash.size() != HASH_BYTES || iterations < 1)
        return false;
    const QByteArray candidate = hash(password, salt, iterations);
    unsigned char diff = 0;
    // Differences gather without an early exit.
    for (int i = 0; i < HASH_BYTES; ++i)
        diff |= static_cast<unsigned char>(candidate[i] ^ storedHash[i]);
    return diff == 0;
}

} // namespace standin
