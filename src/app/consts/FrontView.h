/*
 * Holds the main menu's notification names as constant strings that are compared by their text,
 * and has no behaviour of its own.
 */
#pragma once

#include <QString>

namespace zel {

// Names of the main menu: only DISPOSE carries the prefix.
// Senders and listeners agree only through these texts, so each is an interface.
class FrontView {
public:
    FrontView() = delete;

    static inline const QString BASE = QStringLiteral("FrontView_");

    static inline const QString MAKE_FRONT_MENU = QStringLiteral("MAKE_FRONT_MENU");
    // Written out in full rather than joined from BASE, so a new prefix has to be entered in both
    // places.
    static inline const QString DISPOSE = QStringLiteral("FrontView_DISPOSE");
    static inline const QString FRONT_CUSTOM_EVENT = QStringLiteral("FRONT_CUSTOM_EVENT");
    // InfoView, LibraryView, MypageView and RankView use this same text, so the string alone does
    // not tell which screen sent it.
    static inline const QString EVENT_GO_PREV = QStringLiteral("EVENT_GO_PREV");
    static inline const QString EVENT_GO_L_STUDY = QStringLiteral("EVENT_GO_L_STUDY");
    static inline const QString EVENT_GO_JOIN = QStringLiteral("EVENT_GO_JOIN");
    static inline const QString EVENT_POPUP_OFF = QStringLiteral("EVENT_POPUP_OFF");
    static inline const QString EVENT_LOAD_NOTICE = QStringLiteral("EVENT_LOAD_NOTICE");
    static inline const QString EVENT_GO_STUDY = QStringLiteral("EVENT_GO_STUDY");
    static inline const QString EVENT_GO_LIBRARY = QStringLiteral("EVENT_GO_LIBRARY");
    static inline const QString EVENT_GO_STUDYINFO = QStringLiteral("EVENT_GO_STUDYINFO");
    static inline const QString EVENT_GO_MYPAGE = QStringLiteral("EVENT_GO_MYPAGE");
    static inline const QString EVENT_GO_COMMUNITY = QStringLiteral("EVENT_GO_COMMUNITY");
};

} // namespace zel
