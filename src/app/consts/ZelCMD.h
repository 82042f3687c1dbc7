/*
 * Fixes the texts that select a command. One command can serve several names: IntroCommand
 * compares the notification's name with INTRO, INTRO_SHOP and INTRO_OK to choose its step, so
 * these texts also decide what runs inside it. Only the text counts, so two constants with equal
 * text are one name to senders and listeners. Some commands also need a body of the right type and
 * do less, or nothing, without it.
 */
#pragma once

#include <QString>

namespace zel {

// Names that run commands: "ZelCMD_" followed by the constant's name, except MESSAGE_OPEN
// (plain), STUDY_LONG (travels as "ZelCMD_STUDY_MASTER") and STUDY_START_WAVE_REVIEW (one name with
// STUDY_NEXT_WAVE).
// Senders and listeners agree only through these texts, so each is an interface.
class ZelCMD {
public:
    ZelCMD() = delete;

    static inline const QString BASE = QStringLiteral("ZelCMD_");

    // InitCommand expects the document, a shared pointer to Zel, as the body. Without it the run's
    // commands and proxies are still registered, but no root shell is made.
    static inline const QString INIT = QStringLiteral("ZelCMD_INIT");
    // In IntroCommand, INTRO calls initDB on the database proxy, INTRO_SHOP sends INIT_ITEM, and
    // INTRO_OK sends INTRO_OFF and then START_USER.
    static inline const QString INTRO = QStringLiteral("ZelCMD_INTRO");
    static inline const QString INTRO_SHOP = QStringLiteral("ZelCMD_INTRO_SHOP");
    static inline const QString INTRO_OK = QStringLiteral("ZelCMD_INTRO_OK");
    static inline const QString COMMON_REQUEST = QStringLiteral("ZelCMD_COMMON_REQUEST");
    static inline const QString START_USER = QStringLiteral("ZelCMD_START_USER");
    static inline const QString START_FRONT = QStringLiteral("ZelCMD_START_FRONT");
    static inline const QString START_LIBRARY = QStringLiteral("ZelCMD_START_LIBRARY");
    static inline const QString START_STUDYINFO = QStringLiteral("ZelCMD_START_STUDYINFO");
    static inline const QString START_RANK = QStringLiteral("ZelCMD_START_RANK");
    static inline const QString START_MYPAGE = QStringLiteral("ZelCMD_START_MYPAGE");
    static inline const QString START_COMMUNITY = QStringLiteral("ZelCMD_START_COMMUNITY");
    static inline const QString START_STUDY = QStringLiteral("ZelCMD_START_STUDY");
    static inline const QString USER_LOGIN = QStringLiteral("ZelCMD_USER_LOGIN");
    static inline const QString USER_LOGIN_OK = QStringLiteral("ZelCMD_USER_LOGIN_OK");
    static inline const QString USER_FIND_ID = QStringLiteral("ZelCMD_USER_FIND_ID");
    static inline const QString USER_FIND_PW = QStringLiteral("ZelCMD_USER_FIND_PW");
    static inline const QString USER_JOIN = QStringLiteral("ZelCMD_USER_JOIN");
    static inline const QString USER_SEND_EMAIL = QStringLiteral("ZelCMD_USER_SEND_EMAIL");
    static inline const QString LIBRARY_LIST = QStringLiteral("ZelCMD_LIBRARY_LIST");
    static inline const QString LIBRARY_RESET_LESSON = QStringLiteral("ZelCMD_LIBRARY_RESET_LESSON");
    static inline const QString COMMUNITY_REQUEST = QStringLiteral("ZelCMD_COMMUNITY_REQUEST");
    static inline const QString MYPAGE_REQUEST = QStringLiteral("ZelCMD_MYPAGE_REQUEST");
    static inline const QString STUDYINFO_REQUEST = QStringLiteral("ZelCMD_STUDYINFO_REQUEST");
    static inline const QString RANK_REQUEST = QStringLiteral("ZelCMD_RANK_REQUEST");
    static inline const QString STUDY_DEFAULT = QStringLiteral("ZelCMD_STUDY_DEFAULT");
    // Search logs for "ZelCMD_STUDY_MASTER" and not for STUDY_LONG; a changed text here would cut
    // off a side that spells it out.
    static inline const QString STUDY_LONG = QStringLiteral("ZelCMD_STUDY_MASTER");
    static inline const QString STUDY_DATALOAD_FIN = QStringLiteral("ZelCMD_STUDY_DATALOAD_FIN");
    static inline const QString STUDY_KEEP_POINT = QStringLiteral("ZelCMD_STUDY_KEEP_POINT");
    static inline const QString STUDY_NEXT_WAVE = QStringLiteral("ZelCMD_STUDY_NEXT_WAVE");
    // Equal in text to STUDY_NEXT_WAVE, so a command registered for one also answers the other,
    // and a comparison by name cannot tell which was sent. Any difference has to come from
    // elsewhere, such as the body or kept state.
    static inline const QString STUDY_START_WAVE_REVIEW = QStringLiteral("ZelCMD_STUDY_NEXT_WAVE");
    static inline const QString STUDY_NEXT_CARD = QStringLiteral("ZelCMD_STUDY_NEXT_CARD");
    static inline const QString STUDY_SAVE_WAVE = QStringLiteral("ZelCMD_STUDY_SAVE_WAVE");
    static inline const QString STUDY_CHECK_ANSWER = QStringLiteral("ZelCMD_STUDY_CHECK_ANSWER");
    static inline const QString STUDY_STAND_WAVE = QStringLiteral("ZelCMD_STUDY_STAND_WAVE");
    static inline const QString REMOVE_MVC = QStringLiteral("ZelCMD_REMOVE_MVC");
    static inline const QString REFRESH_USER_INFO = QStringLiteral("ZelCMD_REFRESH_USER_INFO");
    // A test for the BASE prefix does not catch this name.
    static inline const QString MESSAGE_OPEN = QStringLiteral("MESSAGE_OPEN");
};

} // namespace zel
