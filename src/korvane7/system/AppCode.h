#pragma once

#include <QVariant>

namespace korvane7 {

// The session code drawn at every login; the service echoes it so that a login elsewhere shows.
// It identifies a session only loosely and is never a credential.
class AppCode {
public:
    static constexpr int CODE_TYPE_NUMBER = 1;
    static constexpr int CODE_TYPE_STRING = 2;

    // 100000 to 1000000: a qint64 for CODE_TYPE_NUMBER, its decimal text otherwise.
    static QVariant getNewCode(int type = CODE_TYPE_NUMBER);
};

} // namespace korvane7
