#pragma once

#include <QString>

namespace zel {

// Names of my page: all carry the prefix but the EVENT_GO_ page events.
// Senders and listeners agree only through these texts, so each is an interface.
class MypageView {
public:
    MypageView() = delete;

    static inline const QString BASE = QStringLiteral("MypageView_");

    static inline const QString POPUP = QStringLiteral("MypageView_POPUP");
    static inline const QString CHANGE_NICK_OK = QStringLiteral("MypageView_CHANGE_NICK_OK");
    static inline const QString MASTER_CARD_LIST = QStringLiteral("MypageView_MASTER_CARD_LIST");
    static inline const QString MASTER_CARD_VIEW = QStringLiteral("MypageView_MASTER_CARD_VIEW");
    static inline const QString MAKE_MAIN = QStringLiteral("MypageView_MAKE_MAIN");
    static inline const QString MAKE_NOTICE = QStringLiteral("MypageView_MAKE_NOTICE");
    static inline const QString DISPOSE = QStringLiteral("MypageView_DISPOSE");
    static inline const QString REQUEST_NOTICE = QStringLiteral("MypageView_REQUEST_NOTICE");
    static inline const QString CHANGE_CHA = QStringLiteral("MypageView_CHANGE_CHA");
    static inline const QString CHANGE_NICK = QStringLiteral("MypageView_CHANGE_NICK");
    static inline const QString CHANGE_PW = QStringLiteral("MypageView_CHANGE_PW");
    static inline const QString SIGN_OUT = QStringLiteral("MypageView_SIGN_OUT");
    static inline const QString EVENT = QStringLiteral("MypageView_EVENT");
    static inline const QString EVENT_GO_CHANGE_CHA = QStringLiteral("EVENT_GO_CHANGE_CHA");
    static inline const QString EVENT_GO_CHANGE_INFO = QStringLiteral("EVENT_GO_CHANGE_INFO");
    static inline const QString EVENT_GO_CHANGE_NICK = QStringLiteral("EVENT_GO_CHANGE_NICK");
    static inline const QString EVENT_GO_CHANGE_PW = QStringLiteral("EVENT_GO_CHANGE_PW");
    static inline const QString EVENT_GO_MEMBER_OUT = QStringLiteral("EVENT_GO_MEMBER_OUT");
    static inline const QString EVENT_GO_PREV = QStringLiteral("EVENT_GO_PREV");
    static inline const QString EVENT_GO_LOGIN = QStringLiteral("EVENT_GO_LOGIN");
    // The main panel's way to the profile page (avatar, nickname, password, withdrawal).
    static inline const QString EVENT_GO_PROFILE = QStringLiteral("EVENT_GO_PROFILE");

    // Characters offered on the character-choice page.
    static constexpr uint CHA_LENGTH = 27;
};

} // namespace zel
