#pragma once

#include "korvane7/consts/Settings.h"

#include <QString>
#include <utility>

namespace zel {

// A login request: the member id and the password as typed.
class UserLoginData {
public:
    // The id that starts a guest session instead of asking the service (a build setting).
    static inline const QString GUEST = QString::fromUtf8(korvane7::Settings::GUEST_LOGIN_ID);

    UserLoginData(QString id, QString pw) : id(std::move(id)), pw(std::move(pw)) {}

    QString id;
    QString pw;
};

} // namespace zel
