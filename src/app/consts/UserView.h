/*
 * Gives the accounts screen's notifications and events their fixed texts; it holds constants only
 * and runs nothing. Several names differ from each other only by a prefix or an ending, yet each
 * text is a message of its own. Both sides should use the constants, because in a few places the
 * text is not the constant's name and a typed-in guess would match nothing.
 */
#pragma once

#include <QString>

namespace zel {

// Names of the accounts screen (login, join, account recovery). The screen's event type is
// "USER_CUSTOM_EVENT_" with its trailing underscore.
// Senders and listeners agree only through these texts, so each is an interface.
class UserView {
public:
    UserView() = delete;

    static inline const QString BASE = QStringLiteral("UserView_");

    static inline const QString MAKE_USER_LOGIN = QStringLiteral("UserView_MAKE_USER_LOGIN");
    static inline const QString FAIL_LOGIN = QStringLiteral("UserView_FAIL_LOGIN");
    static inline const QString FAIL_FIND_ID = QStringLiteral("UserView_FAIL_FIND_ID");
    static inline const QString FAIL_FIND_PW = QStringLiteral("UserView_FAIL_FIND_PW");
    static inline const QString FAIL_JOIN = QStringLiteral("UserView_FAIL_JOIN");
    static inline const QString FAIL_EMAIL_SEND = QStringLiteral("UserView_FAIL_EMAIL_SEND");
    static inline const QString SEND_OK_JOIN_EMAIL = QStringLiteral("UserView_SEND_OK_JOIN_EMAIL");
    static inline const QString SEND_OK_PW_EMAIL = QStringLiteral("UserView_SEND_OK_PW_EMAIL");
    // FIND_ID, EVENT_FIND_ID and EVENT_GO_FIND_ID are three separate messages, and a listener for
    // one does not hear the others. The FIND_PW names follow the same pattern.
    static inline const QString FIND_ID = QStringLiteral("UserView_FIND_ID");
    static inline const QString FIND_PW = QStringLiteral("UserView_FIND_PW");
    static inline const QString DISPOSE = QStringLiteral("UserView_DISPOSE");
    static inline const QString USER_CUSTOM_EVENT = QStringLiteral("USER_CUSTOM_EVENT_");
    // Other names begin with this whole text, such as EVENT_GO_JOIN_FINISH, so match names in full
    // and not by how they start.
    static inline const QString EVENT_GO_JOIN = QStringLiteral("EVENT_GO_JOIN");
    static inline const QString EVENT_GO_JOIN_FINISH = QStringLiteral("EVENT_GO_JOIN_FINISH");
    static inline const QString DEV_TOUCH_POSITON = QStringLiteral("DEV_TOUCH_POSITON");
    static inline const QString EVENT_LOGIN = QStringLiteral("EVENT_LOGIN");
    // This one carries the screen's prefix although it stands among plain names; a listener for a
    // plain "MAKE_POPUP" would not receive it.
    static inline const QString MAKE_POPUP = QStringLiteral("UserView_MAKE_POPUP");
    static inline const QString EVENT_GO_LOGIN = QStringLiteral("EVENT_GO_LOGIN");
    static inline const QString EVENT_GO_PREV = QStringLiteral("EVENT_GO_PREV");
    static inline const QString EVENT_GO_FIND_FRONT = QStringLiteral("EVENT_GO_FIND_FRONT");
    static inline const QString EVENT_GO_FIND_ID = QStringLiteral("EVENT_GO_FIND_ID");
    static inline const QString EVENT_GO_FIND_PW = QStringLiteral("EVENT_GO_FIND_PW");
    static inline const QString EVENT_GO_FIND_ID_MOBILE = QStringLiteral("EVENT_GO_FIND_ID_MOBILE");
    static inline const QString EVENT_GO_FIND_PW_MOBILE = QStringLiteral("EVENT_GO_FIND_PW_MOBILE");
    static inline const QString EVENT_GO_GUEST = QStringLiteral("EVENT_GO_GUEST");
    // The text ends in "AGREEMENT" where the constant says AGREE. EVENT_GO_JOIN_WRITE and
    // EVENT_GO_JOIN_EMAIL also have longer texts, ending in "WRITE_INFO" and "EMAIL_CERT".
    static inline const QString EVENT_GO_JOIN_AGREE = QStringLiteral("EVENT_GO_JOIN_AGREEMENT");
    static inline const QString EVENT_GO_JOIN_WRITE = QStringLiteral("EVENT_GO_JOIN_WRITE_INFO");
    static inline const QString EVENT_FIND_ID = QStringLiteral("EVENT_FIND_ID");
    static inline const QString EVENT_FIND_PW = QStringLiteral("EVENT_FIND_PW");
    static inline const QString EVENT_JOIN = QStringLiteral("EVENT_JOIN");
    static inline const QString EVENT_CLOSE_ALL_POPUP = QStringLiteral("EVENT_CLOSE_ALL_POPUP");
    static inline const QString EVENT_SEND_PW_EMAIL = QStringLiteral("EVENT_SEND_PW_EMAIL");
    static inline const QString EVENT_GO_JOIN_EMAIL = QStringLiteral("EVENT_GO_JOIN_EMAIL_CERT");
    static inline const QString EVENT_TOGGLE_SAVE_ID = QStringLiteral("EVENT_TOGGLE_SAVE_ID");
    static inline const QString EVENT_TOGGLE_AUTO_LOGIN = QStringLiteral("EVENT_TOGGLE_AUTO_LOGIN");
};

} // namespace zel
