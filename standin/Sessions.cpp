#include "Sessions.h"

#include "ServiceRequest.h"

#include <QRandomGenerator>

namespace standin {

QByteArray Sessions::open(qint64 memberIdx) {
    QByteArray raw(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), raw.size() / 4);
    const QByteArray token = raw.toHex();
    m_members.insert(token, memberIdx);
    return token;
}

std::optional<qint64> Sessions::memberOf(const ServiceRequest& request) const {
    const auto it = m_members.constFind(request.cookies.value(COOKIE).toLatin1());
    if (it == m_members.cend())
        return std::nullopt;
    return it.value();
}

QByteArray Sessions::cookieHeader(const QByteArray& token) {
    return COOKIE.toLatin1() + '=' + token + "; Path=/; HttpOnly; SameSite=Strict";
}

} // namespace standin
