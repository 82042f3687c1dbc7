/*
 * Issues codes and checks them, holding codes and request times in memory only, so a restart
 * forgets both. issue tests the limits, records the request and stores the code; take looks it up
 * under the same key and removes it once matched, outdated or tried too often. Callers supply the
 * time.
 */
#include "SmsCodes.h"

#include <QRandomGenerator>

#include <algorithm>

namespace standin {

namespace {

// Codes and request times are forgotten after this many new codes.
constexpr int SWEEP_EVERY = 256;

} // namespace

std::optional<QString> SmsCodes::issue(const QString& phone, const QString& purpose, std::optional<qint64> member,
                                       const QDateTime& now) {
    // Sweeping only frees memory: recent and take judge times themselves, so its timing never
    // changes an answer.
    if (++m_issuedSinceSweep >= SWEEP_EVERY)
        sweep(now);
    const QString number = digits(phone);
    const QString memberKey = member ? QString::number(*member) : QString();
    // Both limits are checked before either counts the request.
    if (recent(m_perNumber.value(number), now) >= CODES_PER_NUMBER ||
        (member && recent(m_perMember.value(memberKey), now) >= CODES_PER_MEMBER))
        return std::nullopt;
    m_perNumber[number].append(now);
    if (member)
        m_perMember[memberKey].append(now);
    // The upper bound is exclusive, so codes run from 100000 to 999999 and have six digits.
    const QString code = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
    // insert replaces an earlier entry together with its wrong tries, so each new code starts with
    // three.
    m_codes.insert(key(phone, purpose), {code, now.addSecs(VALID_SECONDS), 0});
    return code;
}

bool SmsCodes::take(const QString& phone, const QString& purpose, const QString& code, const QDateTime& now) {
    const auto it = m_codes.find(key(phone, purpose));
    if (it == m_codes.end())
        return false;
    if (now > it->until) {
        m_codes.erase(it);
        return false;
    }
    if (code.trimmed() != it->code) {
        if (++it->wrongTries >= MAX_TRIES)
            m_codes.erase(it);
        return false;
    }
    m_codes.erase(it);
    return true;
}

QString SmsCodes::digits(const QString& phone) {
    QString out;
    for (const QChar c : phone)
        if (c.isDigit())
            out.append(c);
    return out;
}

qsizetype SmsCodes::recent(const QList<QDateTime>& times, const QDateTime& now) {
    // A request exactly 3600 seconds old no longer counts, matching the cut-off in sweep.
    return std::count_if(times.cbegin(), times.cend(), [&now](const QDateTime& at) { return at.secsTo(now) < LIMIT_SECONDS; });
}

void SmsCodes::sweep(const QDateTime& now) {
    m_issuedSinceSweep = 0;
    m_codes.removeIf([&now](const auto& entry) { return now > entry.value().until; });
    for (auto* issued : {&m_perNumber, &m_perMember}) {
        issued->removeIf([&now](auto& entry) {
            entry.value().removeIf([&now](const QDateTime& at) { return at.secsTo(now) >= LIMIT_SECONDS; });
            return entry.value().isEmpty();
        });
    }
}

} // namespace standin
