#pragma once

#include <QString>

namespace zel {

// Every address the app calls: the web service's pages (under BASE + "Api/") and the web site's
// links. The base and the site come from the build (korvane7/consts/Settings.h); setBase and
// setSite change them for a run (tests, a stand-in on another port) and every page follows.
class UrlList {
public:
    UrlList() = delete;

    static QString BASE;     // ends in "/"
    static QString BASE_API; // BASE + "Api/"

    // The site, without a trailing slash, and its links.
    static QString ZEL_SITE;
    static QString ZEL_SITE_FIND_IDPW;
    static QString ZEL_SITE_NOTICE;
    static QString ZEL_SITE_JOIN;
    static QString ZEL_LOGIN_JUMP;

    // The service pages. COMMON_CODE keeps the service's "Api//CommonCode.aspx".
    static QString COMMON_CODE;
    static QString STUDY_MODE;
    static QString VERSION_CHECK;
    static QString LOGIN;
    static QString FIND_ID;
    static QString FIND_PW;
    static QString SEND_EMAIL;
    static QString CHECK_EMAIL_CERT;
    static QString CHECK_EMAIL_OVERLAP;
    static QString CHECK_ID_OVERLAP;
    static QString CHECK_RECOMMEND_ID;
    static QString SEND_SMS;
    static QString JOIN;
    static QString JOIN_EMAIL_UPDATE;
    static QString CATEGORY_LIST;
    static QString SUB_CATE_LIST;
    static QString BOOK_LIST;
    static QString LESSON_LIST;
    static QString LESSON_RESET;
    static QString BOARD_LIST;
    static QString BOARD_LIKE_OR_HATE;
    static QString BOARD_WRITE;
    static QString BOARD_DELETE;
    static QString BOARD_COMMENT;
    static QString COMMUNITY_MEM_INFO;
    static QString COMMUNITY_FRIENDSHIP;
    static QString COMMUNITY_F_LIST;
    static QString COMMUNITY_MY_LIST;
    static QString COMMUNITY_MY_LIKE_LIST;
    static QString MYPAGE_MAIN;
    static QString MYPAGE_CHANGE_CHA;
    static QString MYPAGE_CHANGE_NICK;
    static QString MYPAGE_CHANGE_PW;
    static QString MYPAGE_OUT_MEMBER;
    static QString MYPAGE_MASTER_LIST;
    static QString MYPAGE_UPDATE_INFO;
    static QString STUDYINFO_STUDY_DATA;
    static QString STUDYINFO_RANKING;
    static QString SAVE_LESSON_IDX;
    static QString DEFAULT_DECK_LIST;
    static QString DEFAULT_LESSON_LIST;
    static QString STUDY_AIM_LOAD;
    static QString STUDY_SET_AIM_OK;
    static QString STUDY_DATA_SEND;
    static QString SAVE_POINT;
    static QString POINT_INFO;
    static QString SAVE_SETTING;
    static QString LOAD_SETTING;
    static QString SEARCH_SOUND;
    static QString EMBLEM_INFO;
    static QString EMBLEM_BUY;
    static QString EQUIP_ITEM;
    static QString COIN_INFO;
    static QString MSG_LIST;
    static QString MSG_DELETE;
    static QString MSG_READ;
    static QString MSG_REPLY;

    // A new service base (a "/" is added when missing); every page follows.
    static void setBase(const QString& base);
    // A new site address (a trailing "/" is dropped); every link follows.
    static void setSite(const QString& site);
};

} // namespace zel
