#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace standin {

// The codes sent by text message: one per number and purpose ("2" finding an id, "3" a password),
// valid for the three minutes of the app's countdown plus its last second, used once. A code takes
// MAX_TRIES tries: a wrong one counts, and the last wrong one uses the code up, so a code cannot be
// guessed within its time. New codes are limited per number and per member who asks (my page asks
// for the member's own number) within LIMIT_SECONDS. The stand-in sends no text message: the code
// goes to its log.
class SmsCodes {
public:
    static constexpr qint64 VALID_SECONDS = 181;
    static constexpr int MAX_TRIES = 3;
    static constexpr qint64 LIMIT_SECONDS = 3600;
    static constexpr int CODES_PER_NUMBER = 5;
    static constexpr int CODES_PER_MEMBER = 10;

    // A new code for the number and purpose (the one before it no longer counts), or nothing when
    // the number or the member (when one asks) has had its codes for now.
    std::optional<QString> issue(const QString& phone, const QString& purpose, std::optional<qint64> member, const QDateTime& now);
    // Whether `code` is the live code of that number and purpose; a match uses it up, and so does
    // its last wrong try.
    bool take(const QString& phone, const QString& purpose, const QString& code, const QDateTime& now);

    // The number as digits only: "010-0000-1001" and "01000001001" are one phone.
    static QString digits(const QString& phone);

private:
    struct Code {
        QString code;
        QDateTime until;
        int wrongTries = 0;
    };
    static QString key(const QString& phone, const QString& purpose) { return purpose + QLatin1Char(':') + digits(phone); }
    // How many of the times lie within the limit's time before `now`.
    static qsizetype recent(const QList<QDateTime>& times, const QDateTime& now);
    // Forgets codes past their time and requests past the limit's time, now and then.
    void sweep(const QDateTime& now);

    QHash<QString, Code> m_codes;
    QHash<QString, QList<QDateTime>> m_perNumber;
    QHash<QString, QList<QDateTime>> m_perMember;
    int m_issuedSinceSweep = 0;
};

} // namespace standin
