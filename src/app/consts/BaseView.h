/*
 * Gives the notification names that senders pass to the facade and listeners match against,
 * together with the background codes that travel as a notification body. The names are plain
 * strings with the class name in front, which keeps them apart from other classes' names on the
 * one shared hub. A sender and a listener that use the same constant cannot drift apart, while a
 * text typed by hand that differs by one letter compiles and simply matches nothing.
 */
#pragma once

#include <QString>

namespace zel {

// Notifications of the root shell: every name is "BaseView_" followed by the constant's name.
// Senders and listeners agree only through these texts, so each is an interface.
class BaseView {
public:
    // The class is only a scope for constants, so making an object of it is a compile error.
    BaseView() = delete;

    // The names below are written out in full and not built from this prefix, so changing it alone
    // renames none of them.
    static inline const QString BASE = QStringLiteral("BaseView_");

    static inline const QString PRESS_PREV = QStringLiteral("BaseView_PRESS_PREV");
    static inline const QString PRESS_NUMBER = QStringLiteral("BaseView_PRESS_NUMBER");
    static inline const QString PRESS_ENTER = QStringLiteral("BaseView_PRESS_ENTER");
    static inline const QString PRESS_ETC = QStringLiteral("BaseView_PRESS_ETC");
    static inline const QString PRESS_ADD_EVENT = QStringLiteral("BaseView_PRESS_ADD_EVENT");
    static inline const QString PRESS_REMOVE_EVENT = QStringLiteral("BaseView_PRESS_REMOVE_EVENT");
    static inline const QString INTRO_OFF = QStringLiteral("BaseView_INTRO_OFF");
    static inline const QString ADD_SECTION = QStringLiteral("BaseView_ADD_SECTION");
    // Zel::installRequestHooks hands this name and REMOVE_LOADING to the request layer as its
    // overlay pair, so the two have to stay a matching pair.
    static inline const QString MAKE_LOADING = QStringLiteral("BaseView_MAKE_LOADING");
    static inline const QString REMOVE_LOADING = QStringLiteral("BaseView_REMOVE_LOADING");
    static inline const QString IO_ERROR = QStringLiteral("BaseView_IO_ERROR");
    // This text begins with the whole of IO_ERROR, so names must be compared in full; a prefix
    // test for IO_ERROR would match both.
    static inline const QString IO_ERROR_CLEAR = QStringLiteral("BaseView_IO_ERROR_CLEAR");
    static inline const QString MENU_ON = QStringLiteral("BaseView_MENU_ON");
    static inline const QString MENU_OFF = QStringLiteral("BaseView_MENU_OFF");
    static inline const QString CHANGE_BG = QStringLiteral("BaseView_CHANGE_BG");
    static inline const QString MAKE_LEVEL_UP = QStringLiteral("BaseView_MAKE_LEVEL_UP");
    // The expired-session hook in Zel sends this with a PopupData body holding the popup kind and
    // its text.
    static inline const QString POPUP_OPEN = QStringLiteral("BaseView_POPUP_OPEN");
    static inline const QString POPUP_CLOSE = QStringLiteral("BaseView_POPUP_CLOSE");
    static inline const QString MAKE_LEFT_MENU = QStringLiteral("BaseView_MAKE_LEFT_MENU");
    static inline const QString REMOVE_LEFT_MENU = QStringLiteral("BaseView_REMOVE_LEFT_MENU");
    static inline const QString MAKE_GNB_MENU = QStringLiteral("BaseView_MAKE_GNB_MENU");
    static inline const QString REMOVE_GNB_MENU = QStringLiteral("BaseView_REMOVE_GNB_MENU");
    static inline const QString MAKE_SETTING = QStringLiteral("BaseView_MAKE_SETTING");
    static inline const QString BUG_SEND_OK = QStringLiteral("BaseView_BUG_SEND_OK");
    static inline const QString SET_DELTA = QStringLiteral("BaseView_SET_DELTA");
    static inline const QString CHECK_STUDYING_ON = QStringLiteral("BaseView_CHECK_STUDYING_ON");
    static inline const QString CHECK_STUDYING_OFF = QStringLiteral("BaseView_CHECK_STUDYING_OFF");
    static inline const QString STUDY_RUNNING = QStringLiteral("BaseView_STUDY_RUNNING");
    static inline const QString MAKE_SHOP = QStringLiteral("BaseView_MAKE_SHOP");
    static inline const QString REFRESH_CHA = QStringLiteral("BaseView_REFRESH_CHA");
    static inline const QString MAKE_CHOICE_STUDY_TYPE_POPUP = QStringLiteral("BaseView_MAKE_CHOICE_STUDY_TYPE_POPUP");
    static inline const QString MAKE_COIN_GET_POPUP = QStringLiteral("BaseView_MAKE_COIN_GET_POPUP");
    static inline const QString MAKE_COIN_GET_POPUP_B = QStringLiteral("BaseView_MAKE_COIN_GET_POPUP_B");
    static inline const QString MAKE_FILE_LOAD = QStringLiteral("BaseView_MAKE_FILE_LOAD");
    static inline const QString SET_CURRENT_PROGRESS = QStringLiteral("BaseView_SET_CURRENT_PROGRESS");
    static inline const QString REMOVE_FILE_LOAD = QStringLiteral("BaseView_REMOVE_FILE_LOAD");
    static inline const QString MAKE_MSG_BOX = QStringLiteral("BaseView_MAKE_MSG_BOX");
    static inline const QString CHANGE_MSG_NEW = QStringLiteral("BaseView_CHANGE_MSG_NEW");
    static inline const QString SHOW_MEM_INFO = QStringLiteral("BaseView_SHOW_MEM_INFO");
    static inline const QString DISPOSE = QStringLiteral("BaseView_DISPOSE");

    // Shell background codes (body of CHANGE_BG).
    static constexpr uint BG_DEFAULT = 1;
    // std::any keeps the exact type, so a body made from this constant holds a uint and an
    // any_cast to int fails on it.
    static constexpr uint BG_REVIEW = 2;
    static constexpr uint BG_LONG_STUDY = 3;
};

} // namespace zel
