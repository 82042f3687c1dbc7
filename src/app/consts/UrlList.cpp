/*
 * Holds the storage for the app's addresses and builds their texts from one service base and one
 * site. Two tables pair a pointer to each derived string with its file name or path, and setBase
 * and setSite walk them, so one call rewrites a whole group. The first fill happens during static
 * initialisation; a later call overwrites it in place. A QString copied out earlier keeps its old
 * address, so read the constants at the time of use. No lock guards the strings, so change them
 * only while no other thread reads them.
 */
#include "app/consts/UrlList.h"

#include "korvane7/consts/Settings.h"

#include <utility>

namespace zel {

// The definitions have to stay above kInitialised. Static objects of one unit are initialised from
// top to bottom, and the first fill assigns to these strings, so they must be constructed by then.
QString UrlList::BASE;
QString UrlList::BASE_API;
QString UrlList::ZEL_SITE;
QString UrlList::ZEL_SITE_FIND_IDPW;
QString UrlList::ZEL_SITE_NOTICE;
QString UrlList::ZEL_SITE_JOIN;
QString UrlList::ZEL_LOGIN_JUMP;
// Each service page from here on needs its declaration in the header, its definition here and a
// row in kPages. Without the row it still compiles, but setBase passes it by and the string stays
// empty.
QString UrlList::COMMON_CODE;
QString UrlList::STUDY_MODE;
QString UrlList::VERSION_CHECK;
QString UrlList::LOGIN;
QString UrlList::FIND_ID;
QString UrlList::FIND_PW;
QString UrlList::SEND_EMAIL;
QString UrlList::CHECK_EMAIL_CERT;
QString UrlList::CHECK_EMAIL_OVERLAP;
QString UrlList::CHECK_ID_OVERLAP;
QString UrlList::CHECK_RECOMMEND_ID;
QString UrlList::SEND_SMS;
QString UrlList::JOIN;
QString UrlList::JOIN_EMAIL_UPDATE;
QString UrlList::CATEGORY_LIST;
QString UrlList::SUB_CATE_LIST;
QString UrlList::BOOK_LIST;
QString UrlList::LESSON_LIST;
QString UrlList::LESSON_RESET;
QString UrlList::BOARD_LIST;
QString UrlList::BOARD_LIKE_OR_HATE;
QString UrlList::BOARD_WRITE;
QString UrlList::BOARD_DELETE;
// BOARD_COMMENT and BOARD_LIST both get BoardCommList.aspx, so the address alone does not tell
// which constant was used.
QString UrlList::BOARD_COMMENT;
QString UrlList::COMMUNITY_MEM_INFO;
QString UrlList::COMMUNITY_FRIENDSHIP;
QString UrlList::COMMUNITY_F_LIST;
QString UrlList::COMMUNITY_MY_LIST;
QString UrlList::COMMUNITY_MY_LIKE_LIST;
QString UrlList::MYPAGE_MAIN;
QString UrlList::MYPAGE_CHANGE_CHA;
QString UrlList::MYPAGE_CHANGE_NICK;
QString UrlList::MYPAGE_CHANGE_PW;
QString UrlList::MYPAGE_OUT_MEMBER;
QString UrlList::MYPAGE_MASTER_LIST;
QString UrlList::MYPAGE_UPDATE_INFO;
QString UrlList::STUDYINFO_STUDY_DATA;
QString UrlList::STUDYINFO_RANKING;
QString UrlList::SAVE_LESSON_IDX;
QString UrlList::DEFAULT_DECK_LIST;
QString UrlList::DEFAULT_LESSON_LIST;
QString UrlList::STUDY_AIM_LOAD;
QString UrlList::STUDY_SET_AIM_OK;
QString UrlList::STUDY_DATA_SEND;
QString UrlList::SAVE_POINT;
QString UrlList::POINT_INFO;
QString UrlList::SAVE_SETTING;
QString UrlList::LOAD_SETTING;
QString UrlList::SEARCH_SOUND;
QString UrlList::EMBLEM_INFO;
QString UrlList::EMBLEM_BUY;
QString UrlList::EQUIP_ITEM;
QString UrlList::COIN_INFO;
QString UrlList::MSG_LIST;
QString UrlList::MSG_DELETE;
QString UrlList::MSG_READ;
QString UrlList::MSG_REPLY;

namespace {
// Page constants and their file names under BASE_API, in declaration order.
const std::pair<QString*, const char*> kPages[] = {
    {&UrlList::COMMON_CODE, "/CommonCode.aspx"},
    {&UrlList::STUDY_MODE, "StudyModeSave.aspx"},
    {&UrlList::VERSION_CHECK, "AppVersionCheck.aspx"},
    {&UrlList::LOGIN, "LoginCertify.aspx"},
    {&UrlList::FIND_ID, "IdSearch.aspx"},
    {&UrlList::FIND_PW, "PwSearch.aspx"},
    {&UrlList::SEND_EMAIL, "EmailAuth.aspx"},
    {&UrlList::CHECK_EMAIL_CERT, "EmailCertify.aspx"},
    {&UrlList::CHECK_EMAIL_OVERLAP, "EmailDupCheck.aspx"},
    {&UrlList::CHECK_ID_OVERLAP, "DupCheck.aspx"},
    {&UrlList::CHECK_RECOMMEND_ID, "RecommIdSch.aspx"},
    {&UrlList::SEND_SMS, "SmsAuthReq.aspx"},
    {&UrlList::JOIN, "MemberRegist.aspx"},
    {&UrlList::JOIN_EMAIL_UPDATE, "EmailChange.aspx"},
    {&UrlList::CATEGORY_LIST, "Category.aspx"},
    {&UrlList::SUB_CATE_LIST, "SubCategory.aspx"},
    {&UrlList::BOOK_LIST, "MemberBook.aspx"},
    {&UrlList::LESSON_LIST, "MemberLesson.aspx"},
    {&UrlList::LESSON_RESET, "MemberLessonReset.aspx"},
    {&UrlList::BOARD_LIST, "BoardCommList.aspx"},
    {&UrlList::BOARD_LIKE_OR_HATE, "BoardReferSave.aspx"},
    {&UrlList::BOARD_WRITE, "BoardCommSave.aspx"},
    {&UrlList::BOARD_DELETE, "BoardCommDump.aspx"},
    {&UrlList::BOARD_COMMENT, "BoardCommList.aspx"},
    {&UrlList::COMMUNITY_MEM_INFO, "InterestInfo.aspx"},
    {&UrlList::COMMUNITY_FRIENDSHIP, "InterestMemberSave.aspx"},
    {&UrlList::COMMUNITY_F_LIST, "InterestMemberList.aspx"},
    {&UrlList::COMMUNITY_MY_LIST, "BoardCommRelList.aspx"},
    {&UrlList::COMMUNITY_MY_LIKE_LIST, "BoardCommLikeList.aspx"},
    {&UrlList::MYPAGE_MAIN, "MemberInfo.aspx"},
    {&UrlList::MYPAGE_CHANGE_CHA, "AvatarSet.aspx"},
    {&UrlList::MYPAGE_CHANGE_NICK, "MemberNickChange.aspx"},
    {&UrlList::MYPAGE_CHANGE_PW, "MemberPWChange.aspx"},
    {&UrlList::MYPAGE_OUT_MEMBER, "MemberOutReq.aspx"},
    {&UrlList::MYPAGE_MASTER_LIST, "MyMasterCard.aspx"},
    {&UrlList::MYPAGE_UPDATE_INFO, "MyInfoSave.aspx"},
    {&UrlList::STUDYINFO_STUDY_DATA, "MyLearnInfoV2.aspx"},
    {&UrlList::STUDYINFO_RANKING, "Ranking.aspx"},
    {&UrlList::SAVE_LESSON_IDX, "MemberLessonSet.aspx"},
    {&UrlList::DEFAULT_DECK_LIST, "MemberLessonItem.aspx"},
    {&UrlList::DEFAULT_LESSON_LIST, "LessonItemList.aspx"},
    {&UrlList::STUDY_AIM_LOAD, "MemberAimGet.aspx"},
    {&UrlList::STUDY_SET_AIM_OK, "MemberAimSet.aspx"},
    {&UrlList::STUDY_DATA_SEND, "MemberLessonSaveV2.aspx"},
    {&UrlList::SAVE_POINT, "MemberPointSave.aspx"},
    {&UrlList::POINT_INFO, "PointPolicy.aspx"},
    {&UrlList::SAVE_SETTING, "MemberSettingSave.aspx"},
    {&UrlList::LOAD_SETTING, "MemberSettingView.aspx"},
    {&UrlList::SEARCH_SOUND, "SoundNmCheck.aspx"},
    {&UrlList::EMBLEM_INFO, "EmblemInfo.aspx"},
    {&UrlList::EMBLEM_BUY, "MemberEmblemInfoBuy.aspx"},
    {&UrlList::EQUIP_ITEM, "MemberEmblemEquip.aspx"},
    {&UrlList::COIN_INFO, "MemberCoinHis.aspx"},
    {&UrlList::MSG_LIST, "MemberNoteList.aspx"},
    {&UrlList::MSG_DELETE, "MemberNoteDump.aspx"},
    {&UrlList::MSG_READ, "MemberNoteReadSave.aspx"},
    {&UrlList::MSG_REPLY, "MemberNoteSave.aspx"},
};
// These paths begin with a slash because setSite leaves ZEL_SITE without one at its end. In kPages
// the file names, apart from COMMON_CODE's, go without, as BASE_API already ends in one.
const std::pair<QString*, const char*> kLinks[] = {
    {&UrlList::ZEL_SITE_FIND_IDPW, "/User/Member/LoseLogin.aspx"},
    {&UrlList::ZEL_SITE_NOTICE, "/User/Board/Notice.aspx"},
    {&UrlList::ZEL_SITE_JOIN, "/User/Member/Join.aspx"},
    {&UrlList::ZEL_LOGIN_JUMP, "/User/Mem_Check.aspx"},
};

// Fills the addresses from the build settings before anything can read them (same unit, after
// the definitions above).
const bool kInitialised = [] {
    UrlList::setBase(QString::fromUtf8(korvane7::Settings::SERVICE_BASE));
    UrlList::setSite(QString::fromUtf8(korvane7::Settings::SITE));
    return true;
}();
} // namespace

// A base of "svc" gives BASE "svc/", BASE_API "svc/Api/" and LOGIN "svc/Api/LoginCertify.aspx";
// "svc/" gives the same. An empty base becomes "/", so the pages then start with "/Api/".
void UrlList::setBase(const QString& base) {
    // Only a missing slash is added; extra ones stay, so "svc//" is kept as it is, unlike in
    // setSite.
    BASE = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    BASE_API = BASE + QStringLiteral("Api/");
    // The table's const covers the pointers, not the strings they point to, so the write through
    // page is allowed. BASE_API must already hold the new base here, as each page is built from
    // it.
    for (const auto& [page, file] : kPages)
        *page = BASE_API + QLatin1String(file);
}

void UrlList::setSite(const QString& site) {
    ZEL_SITE = site;
    // Every trailing slash goes: "site//" is cut twice to "site". A site of slashes alone ends up
    // empty, where endsWith is false and the loop stops.
    while (ZEL_SITE.endsWith(QLatin1Char('/')))
        ZEL_SITE.chop(1);
    // Runs after the cut, so the join has a single slash: "site" makes ZEL_SITE_JOIN
    // "site/User/Member/Join.aspx".
    for (const auto& [link, path] : kLinks)
        *link = ZEL_SITE + QLatin1String(path);
}

} // namespace zel
