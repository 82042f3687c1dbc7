/*
 * Loads the app's settings, the member's data, the long-term deck readiness and the notes from the
 * service, keeps the results mainly in ZelCtrl and tells the screens by notification. Reply
 * handlers form two chains. Codes C23, C25, C30 and C24 lead to the version check, which ends in
 * INTRO or an update popup; the point table, settings string, member data and deck check lead to
 * START_FRONT. What follows a member request is a step text carried by its handler. The order
 * matters: the deck check needs the C24 delays and the member's lesson already in ZelCtrl.
 */
#include "app/model/SystemProxy.h"

#include "app/GuestCtrl.h"
#include "app/ZelConst.h"
#include "app/model/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/CostumeType.h"
#include "app/consts/DeckType.h"
#include "app/consts/LibraryView.h"
#include "app/consts/MypageView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/consts/ZelCMD.h"
#include "app/model/SettingState.h"
#include "app/model/ShopProxy.h"
#include "app/model/module/OverTimeChecker.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/model/vo/LessonData.h"
#include "app/model/vo/LevelData.h"
#include "app/model/vo/MessageData.h"
#include "app/model/vo/PointData.h"
#include "app/model/vo/ShopItemData.h"
#include "app/model/vo/WordCardData.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/data/JsonReader.h"
#include "app/model/module/ServiceRequest.h"
#include "korvane7/system/Log.h"
#include "korvane7/system/Random.h"
#include "korvane7/system/VersionCheck.h"
#include "mvc/Facade.h"
#include "runtime/core/Clock.h"


#include <cmath>
#include <memory>
#include <optional>

namespace zel {

using korvane7::JsonReader;
using korvane7::Log;

namespace {

const QString TABLE = QStringLiteral("Table");
const QString CODE_NM = QStringLiteral("CodeNm");
const QString CODE_VAL = QStringLiteral("CodeVal");
const QString REMARK = QStringLiteral("Remark");
const QString NO_LAST_LESSON = QStringLiteral("마지막 학습 정보가 없습니다.");

void logHeading(const QString& title) {
    Log::blank();
    Log::send(QStringLiteral("=================== ") + title + QStringLiteral(" ==================="));
}

// Only the exact text 1 counts as set; empty text, Y or true all read as off.
bool isFlag(const JsonReader& value) {
    return value.asText() == QStringLiteral("1");
}

// The numeric value of a text, 0 for empty or non-numeric text.
int wholeNumber(const QString& text) {
    // Wrapping the text in a JSON value converts it by the same rules as the number fields of a
    // reply.
    return JsonReader(QJsonValue(text)).asInt();
}

// One setting of code table "C30".
void applySetting(const JsonReader& row) {
    // The name decides which column counts: most switches and numbers come from CodeVal, while the
    // ranking texts and the admin list come from Remark, and KIVO_ICON uses both. A new setting
    // must pick its column with the same care.
    ZelCtrl& ctrl = ZelCtrl::gi();
    ZelConst& consts = ZelConst::gi();
    const QString name = row[CODE_NM].asText();
    const JsonReader value = row[CODE_VAL];
    const JsonReader remark = row[REMARK];
    if (name == QStringLiteral("IS_SND_ERR")) {
        ctrl.isSendSoundErr = isFlag(value);
    } else if (name == QStringLiteral("IS_HANBOK")) {
        // The switch is stored as a costume type, not as a bool: 0 means that no full costume is
        // on.
        ctrl.fullCostumeType = isFlag(value) ? CostumeType::HANBOK : 0;
    } else if (name == QStringLiteral("TRY_AGAIN_RESET")) {
        ctrl.tryAgainTime = value.asUInt();
    } else if (name == QStringLiteral("LOCAL_DB_VER")) {
        ctrl.dbVersion = value.asText();
    } else if (name == QStringLiteral("LSTUDY_POPUP")) {
        ctrl.isLstudyPopup = isFlag(value);
    } else if (name == QStringLiteral("CONTACT_PHONE")) {
        consts.CONTACT_PHONE = value.asText();
    } else if (name == QStringLiteral("TEXT_RANK_TOTAL")) {
        consts.RANK_TOTAL = remark.asText();
    } else if (name == QStringLiteral("TEXT_RANK_TODAY")) {
        consts.RANK_TODAY = remark.asText();
    } else if (name == QStringLiteral("TEXT_RANK_WEEK")) {
        consts.RANK_WEEK = remark.asText();
    } else if (name == QStringLiteral("ADD_HP_POINT")) {
        consts.ADD_HP_POINT = value.asNumberOr(0);
    } else if (name == QStringLiteral("ADMIN_LIST")) {
        ctrl.adminList = remark.asText();
    } else if (name == QStringLiteral("LOCK_MENU")) {
        // One value holds two limits: 5,10 gives 5 for community writing and 10 for the shop. With
        // just 5, the second part reads as empty text and the shop limit becomes 0.
        const QStringList parts = value.asText().split(QLatin1Char(','));
        ctrl.limitCommunityWrite = wholeNumber(parts.value(0));
        ctrl.limitShop = wholeNumber(parts.value(1));
    } else if (name == QStringLiteral("LOCK_MENU_NEWBIE")) {
        ctrl.limitNewbie = value.asInt();
    } else if (name == QStringLiteral("KIVO_ICON")) {
        ctrl.isKivoIconOn = isFlag(value);
        ctrl.kivoSiteUrl = remark.asText();
    } else if (name == QStringLiteral("SET_PIN_CNT")) {
        ctrl.setPinCutline = value.asInt();
    } else {
        // A name not listed above changes nothing and skips the log line below, so the table may
        // hold rows this app does not know.
        return;
    }
    Log::send(name + QStringLiteral(" : ") + value.asText() + QStringLiteral(" / ") + remark.asText());
}

// Any platform other than IOS and DESKTOP gets C1603, so a new platform value needs its own case
// if the service is to answer it separately.
QString versionCode(unsigned platform) {
    switch (platform) {
    case korvane7::ApplicationBaseType::IOS: return QStringLiteral("C1602");
    case korvane7::ApplicationBaseType::DESKTOP: return QStringLiteral("C1601");
    default: return QStringLiteral("C1603");
    }
}

} // namespace

SystemProxy::SystemProxy() : mvc::Proxy(NAME) {}

// ---------------------------------------------------------------- requests

QString SystemProxy::takeStep(const QString& step) {
    // The member keeps the latest step, while the returned copy goes into the reply handler. A
    // second request may therefore overwrite nextStep without changing what the first reply will
    // run.
    nextStep = step;
    return step;
}

void SystemProxy::releaseStep(const QString& step) {
    // Clears the step only while it is still the one this reply carried. If NEXT_WAVE was asked
    // for and STAND_WAVE then took its place, the reply for NEXT_WAVE leaves STAND_WAVE standing.
    if (nextStep == step) nextStep.clear();
}

// ---------------------------------------------------------------- start-up chain

void SystemProxy::requestCode(const QString& group, ReplyHandler handler) {
    // The shared sender of the four code table steps: they differ in the group code and in the
    // handler, which reads the rows and then starts the next step.
    ServiceRequest request(UrlList::COMMON_CODE);
    request.set(QStringLiteral("Cd"), group);
    request.dated().send(*this, ReplyOwner::Kept, std::move(handler));
}

void SystemProxy::requestPopupCode() {
    // The table is read before the next request is made. Each link of the chain does the same, so
    // the version check at its end runs with the earlier tables already applied.
    requestCode(QStringLiteral("C23"), [](SystemProxy& self, const ServiceReply& reply) {
        self.responsePopupCode(reply[TABLE]);
        self.requestSkinCode();
    });
}

void SystemProxy::requestSkinCode() {
    requestCode(QStringLiteral("C25"), [](SystemProxy& self, const ServiceReply& reply) {
        self.responseSkinCode(reply[TABLE]);
        self.requestErrCode();
    });
}

void SystemProxy::requestErrCode() {
    requestCode(QStringLiteral("C30"), [](SystemProxy& self, const ServiceReply& reply) {
        self.responseErrCode(reply[TABLE]);
        self.requestLStudyCode();
    });
}

void SystemProxy::requestLStudyCode() {
    requestCode(QStringLiteral("C24"), [](SystemProxy& self, const ServiceReply& reply) {
        self.responseLStudyCode(reply[TABLE]);
        self.requestVersionCheck();
    });
}

void SystemProxy::requestVersionCheck() {
    // This reply is read as plain text and not as a Table. Trimming removes white space around the
    // version, such as a closing line break, before it is compared.
    ServiceRequest(UrlList::VERSION_CHECK)
        .set(QStringLiteral("Code"), versionCode(ZelCtrl::gi().applicationBaseType))
        .dated()
        .send(*this, ReplyOwner::Kept,
              [](SystemProxy& self, const ServiceReply& reply) { self.responseVersionCheck(reply.text().trimmed()); });
}

// A missing or broken table keeps every default and the chain goes on: the service's texts and
// settings refine the app, none of them is needed to start it.
void SystemProxy::responsePopupCode(const JsonReader& table) {
    logHeading(QStringLiteral("popup code C23"));
    // Rows are handed over from the last to the first, so when a name is listed twice its first
    // row reaches setRow last.
    for (qsizetype i = table.size() - 1; i >= 0; --i) {
        const JsonReader row = table[static_cast<int>(i)];
        PopupMsg::gi().setRow(row[CODE_NM].asText(), row[REMARK].asText());
    }
    Log::send(QStringLiteral("popup texts : ") + QString::number(table.size()));
}

void SystemProxy::responseSkinCode(const JsonReader& table) {
    logHeading(QStringLiteral("skin code C25"));
    // Only the first row counts. A value that reads as 0 is replaced by 1, so skinType is never 0
    // after this step.
    const uint skin = table[0][CODE_VAL].asUInt();
    ZelCtrl::gi().skinType = skin == 0 ? 1 : skin;
    Log::send(QStringLiteral("skinType : ") + QString::number(ZelCtrl::gi().skinType));
}

void SystemProxy::responseErrCode(const JsonReader& table) {
    logHeading(QStringLiteral("settings C30"));
    // From the last row to the first, so a setting listed twice keeps its first row.
    for (qsizetype i = table.size() - 1; i >= 0; --i) applySetting(table[static_cast<int>(i)]);
}

void SystemProxy::responseLStudyCode(const JsonReader& table) {
    logHeading(QStringLiteral("long-term delays C24"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    // A row the table lacks, or one without a value, keeps its default.
    auto delay = [&table](int row, uint& field) {
        const JsonReader value = table[row][CODE_VAL];
        if (value.isPresent() && !value.isNull()) field = value.asUInt();
    };
    // Rows are matched by position and not by their CodeNm: the first row is the L1 delay, the
    // second L2 and the third L3, so a reordered table would swap the delays. The values are
    // hours; responseCheckDeckL multiplies them by 60, so 24 becomes 1440 minutes.
    delay(0, ctrl.l1Delay);
    delay(1, ctrl.l2Delay);
    delay(2, ctrl.l3Delay);
    Log::send(QStringLiteral("l1Delay : %1, l2Delay : %2, l3Delay : %3")
                  .arg(ctrl.l1Delay).arg(ctrl.l2Delay).arg(ctrl.l3Delay));
}

void SystemProxy::responseVersionCheck(const QString& serverVersion) {
    logHeading(QStringLiteral("version check"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    Log::send(QStringLiteral("app version : ") + ctrl.version + QStringLiteral(", service version : ") + serverVersion);
    // The start-up chain ends here in one of two ways: INTRO lets the app go on, while the update
    // popup opens without sending INTRO.
    if (korvane7::VersionCheck::isHighestVersion(ctrl.version, serverVersion)) {
        sendNotification(ZelCMD::INTRO);
        return;
    }
    // From here on ctrl.version holds the service's version, so code that reads it after the popup
    // has opened no longer sees the version the app started with.
    ctrl.version = serverVersion;
    sendNotification(BaseView::POPUP_OPEN,
                     PopupData(PopupData::APPLICATION_UPDATE, PopupMsg::gi().getMsg(PopupMsg::PLZ_UPDATE)));
}

// ---------------------------------------------------------------- member session

void SystemProxy::requesPointTable() {
    // First link of the member session chain. The settings string is asked for only after the
    // points are stored, and the member data only after the settings are applied.
    ServiceRequest request(UrlList::POINT_INFO);
    request.dated()
        .send(*this, ReplyOwner::Kept, [](SystemProxy& self, const ServiceReply& reply) {
        self.responsePointTable(reply[TABLE]);
        self.requestLoadSettingState();
    });
}

void SystemProxy::responsePointTable(const JsonReader& table) {
    logHeading(QStringLiteral("point table"));
    PointData points;
    // From the last row to the first: a reason listed twice gives the points of its later row.
    for (qsizetype i = table.size() - 1; i >= 0; --i) {
        const JsonReader row = table[static_cast<int>(i)];
        points.setData(row[QStringLiteral("PointPolicyIdx")].asText(), row[QStringLiteral("Point")].asText());
    }
    // The rows are gathered in a local object and then replace the old table as a whole, so a
    // reason the service has stopped listing does not linger from an earlier load.
    ZelCtrl::gi().pointData = points;
}

// A guest's session data is fixed and local: the service is not asked.
void SystemProxy::fillGuestSession() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    GuestCtrl::gi().init();
    ctrl.memIdx = 3251;
    ctrl.nickName = QStringLiteral("Guest");
    ctrl.levelNo = 13;
    ctrl.levelStoneCnt = 5;
    ctrl.levelStoneStep = 3;
    // Gives a whole number of points: a random factor of 0.5 makes 1000 + floor(29500.5) = 30500.
    // Factors from 0 up to, but not including, 1 give 1000 to 60000.
    ctrl.point = 1000 + std::floor(korvane7::Random::next() * 59001);
    // The lesson, the list of last lessons and the write block are reset, so that these do not
    // carry over from a member who used the app before the guest.
    ctrl.lessonIdx = QStringLiteral("");
    ctrl.lastLessonList.clear();
    ctrl.setTodayAim(100);
    ctrl.isBlockWrite = false;
}

void SystemProxy::requestMain(const QString& step) {
    // For a guest the step runs before this method returns, and nextStep is not touched; for a
    // member it waits for the reply. The step itself is not cut short: CHECK_L still asks the
    // service for the deck list, with the guest's memIdx.
    if (ZelCtrl::gi().isGuest) {
        logHeading(QStringLiteral("member data (guest)"));
        fillGuestSession();
        sendNotification(ZelCMD::REFRESH_USER_INFO);
        runNextStep(step);
        return;
    }
    // The handler captures this copy, so the reply runs the step given to this call even if
    // another request has taken nextStep over in the meantime.
    const QString carried = takeStep(step);
    ServiceRequest(UrlList::MYPAGE_MAIN)
        .set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx)
        .set(QStringLiteral("InfoType"), QStringLiteral("1"))
        .dated()
        .send(*this, ReplyOwner::Kept,
              [carried](SystemProxy& self, const ServiceReply& reply) { self.responseMain(reply, carried); });
}

namespace {

// The owned items take their names, prices and images from the shop's item list.
void completeOwnedItems() {
    // Without a registered ShopProxy nothing is filled in, and the items keep just what their own
    // rows gave them.
    if (auto shop = mvc::Facade::instance().retrieveProxyAs<ShopProxy>(ShopProxy::NAME)) shop->update_ItemListInfo();
}

void readMemberBasic(const JsonReader& row) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.nickName = row[QStringLiteral("NickNm")].asText();
    ctrl.email = row[QStringLiteral("Email")].asText();
    ctrl.memId = row[QStringLiteral("MemberId")].asText();
    ctrl.memName = row[QStringLiteral("MemberNm")].asText();
    // An empty amount is stored as 0, because the field is kept as text and would otherwise be
    // blank. The study time and today's points below get their defaults for the same reason.
    const QString amtToday = row[QStringLiteral("TodayStudyAmt")].asText();
    ctrl.studyAmtToday = amtToday.isEmpty() ? QStringLiteral("0") : amtToday;
    ctrl.isWeekend = isFlag(row[QStringLiteral("IsWeekend")]);
    // The coins are reset before the balance is added, since this runs on each reload of the
    // member data: two loads of 300 must leave 300 and not 600.
    ctrl.resetCoin();
    ctrl.plusCoin(row[QStringLiteral("Coin")].asInt());
    ctrl.isNewMessage = isFlag(row[QStringLiteral("IsNewMsg")]);
    ctrl.birth = row[QStringLiteral("BirthDt")].asText();
    ctrl.sex = row[QStringLiteral("Sex")].asUInt();
    ctrl.mobile = row[QStringLiteral("HP")].asText();
    ctrl.mobileP = row[QStringLiteral("HP_P")].asText();
    ctrl.friendList = row[QStringLiteral("InterestMemIdx")].asText();
    ctrl.memType = row[QStringLiteral("ManageTypeCd")].asUInt();
    ctrl.isVaskMember = ctrl.memType == 1;
    ctrl.point = row[QStringLiteral("Point")].asNumberOr(0);
    // The precision of 16 keeps large totals readable: 1234567 stays 1234567, where Qt's default
    // of 6 digits would give 1.23457e+06.
    ctrl.pointTotal = QString::number(ctrl.point, 'g', 16);
    ctrl.completeWordCnt = row[QStringLiteral("MasterCnt")].asText();
    const QString studyTime = row[QStringLiteral("TodayStudyTime")].asText();
    ctrl.todayStudyTime = studyTime.isEmpty() ? QStringLiteral("00:00:00") : studyTime;
    const QString pointToday = row[QStringLiteral("TodayPoint")].asText();
    ctrl.pointToday = pointToday.isEmpty() ? QStringLiteral("0") : pointToday;
    ctrl.isEasyMode = isFlag(row[QStringLiteral("StudyModeCd")]);
    // LevelData turns the level's name and step into the three figures stored below. The next
    // level goes through the same conversion, so both can be compared field by field.
    const LevelData level(row[QStringLiteral("LevelNm")].asText(), row[QStringLiteral("LevelStep")].asText());
    ctrl.levelStoneCnt = level.levelStoneCnt;
    ctrl.levelNo = level.levelNo;
    ctrl.levelStoneStep = level.levelStoneStep;
    ctrl.nextLevelPoint = row[QStringLiteral("NextPoint")].asNumberOr(0);
    const LevelData next(row[QStringLiteral("NextLevelNm")].asText(), row[QStringLiteral("NextLevelStep")].asText());
    ctrl.nextLevelStoneCnt = next.levelStoneCnt;
    ctrl.nextLevelNo = next.levelNo;
    ctrl.nextLevelStoneStep = next.levelStoneStep;
    ctrl.isNewNotice = isFlag(row[QStringLiteral("IsNewNotice")]);
    ctrl.totalAmt = row[QStringLiteral("TotalStudyAmt")].asInt();
    ctrl.isBlockWrite = isFlag(row[QStringLiteral("IsForbid")]);
    // The message is replaced only while the member is blocked. Otherwise an older text may
    // remain, so isBlockWrite has to be checked before blockMsg is used.
    if (ctrl.isBlockWrite) ctrl.blockMsg = row[QStringLiteral("ForbidMsg")].asText();
}

void readMemberAvatar(const JsonReader& rows) {
    // A member without an avatar row gets type 1.
    ZelCtrl::gi().avatarType = rows.isEmpty() ? 1 : rows[0][QStringLiteral("AvatarIdx")].asUInt();
}

void readMemberLessons(const JsonReader& rows) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.lastLessonList.clear();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        LessonData lesson;
        lesson.setLastLessonData(rows[static_cast<int>(i)]);
        ctrl.pushLastLessonData(lesson);
    }
    // With no lessons the index is emptied and the name becomes a text to show. The empty index
    // matters later: in responseCheckDeckL it matches no card.
    if (rows.isEmpty()) {
        ctrl.lessonIdx = QString();
        ctrl.lessonName = NO_LAST_LESSON;
        return;
    }
    // The first row is taken as the current lesson. Its word count is what responseCheckDeckL
    // later compares with the number of finished cards.
    const JsonReader first = rows[0];
    ctrl.lessonIdx = first[QStringLiteral("LessonIdx")].asText();
    ctrl.lessonName = first[QStringLiteral("LessonNm")].asText();
    ctrl.lessonWordLen = first[QStringLiteral("WordCnt")].asUInt();
}

void readMemberEmblems(const JsonReader& rows) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.myEmblemList.clear();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const JsonReader row = rows[static_cast<int>(i)];
        // A negative RemainDay leaves the emblem out of the list; one with 0 days is still kept.
        if (row[QStringLiteral("RemainDay")].asInt() < 0) continue;
        auto item = ShopItemData::create();
        item->idx = row[QStringLiteral("EmblemInfoIdx")].asText();
        item->cateIdx = row[QStringLiteral("EmblemCateIdx")].asText();
        item->isEquip = row[QStringLiteral("IsEquip")].asText() == QStringLiteral("Y");
        item->remainDay = row[QStringLiteral("RemainDay")].asInt();
        item->isAdmin = row[QStringLiteral("IsAdmin")].asText();
        ctrl.pushMyEmblemData(item);
    }
    // Called once the list is complete, as the new items hold only their indexes, equip mark,
    // remaining days and admin mark until the shop adds the rest.
    completeOwnedItems();
}

// These are the steps for which runNextStep sends REMOVE_LOADING twice. The two lists must stay
// alike: a step missing here would leave the overlay up when the reply has no MemberInfo.
bool removesLoadingAfter(const QString& step) {
    return step == NextStep::MYPAGE_MAIN || step == NextStep::NEXT_WAVE || step == NextStep::STAND_WAVE ||
           step == NextStep::DATALOAD_FIN;
}

} // namespace

void SystemProxy::responseMain(const JsonReader& reply, const QString& step) {
    logHeading(QStringLiteral("member data"));
    // Released before the reply is examined, so the step does not stay pending when the method
    // leaves early.
    releaseStep(step);
    const JsonReader info = reply[QStringLiteral("MemberInfo")];
    if (info.isAbsent()) {
        // Nothing changes and the step is not taken; but the counts its caller raised for it go,
        // so the screen does not stay under the loading overlay.
        Log::send(QStringLiteral("member data : no MemberInfo in the reply"));
        if (removesLoadingAfter(step)) {
            sendNotification(BaseView::REMOVE_LOADING);
            sendNotification(BaseView::REMOVE_LOADING);
        }
        return;
    }
    // Each section is found by its key, so the sections may be spread over the elements in any
    // way. If one appears twice, the element nearest the start is read last and its values stand.
    // A section found in no element leaves its part of ZelCtrl as it was.
    for (qsizetype i = info.size() - 1; i >= 0; --i) {
        const JsonReader element = info[static_cast<int>(i)];
        if (element.has(QStringLiteral("MemberBasic"))) readMemberBasic(element[QStringLiteral("MemberBasic")][0]);
        if (element.has(QStringLiteral("MemberAvatar"))) readMemberAvatar(element[QStringLiteral("MemberAvatar")]);
        if (element.has(QStringLiteral("MemberLessonChoice")))
            readMemberLessons(element[QStringLiteral("MemberLessonChoice")]);
        if (element.has(QStringLiteral("MemberEmblem"))) readMemberEmblems(element[QStringLiteral("MemberEmblem")]);
    }
    Log::send(QStringLiteral("member : ") + ZelCtrl::gi().memId + QStringLiteral(", lesson : ") + ZelCtrl::gi().lessonIdx);
    // The refresh goes out before the step, so the screens are told of the new figures before a
    // wave or the main menu starts.
    sendNotification(ZelCMD::REFRESH_USER_INFO);
    runNextStep(step);
}

void SystemProxy::runNextStep(const QString& step) {
    // Two counts are taken off because the callers of these steps raised two; a single removal
    // would leave the overlay up. Each branch sends its own command first, so the overlay is not
    // lifted ahead of it. A step with no branch here, an empty one included, does nothing.
    auto twiceRemoveLoading = [this] {
        sendNotification(BaseView::REMOVE_LOADING);
        sendNotification(BaseView::REMOVE_LOADING);
    };
    if (step == NextStep::NEXT_WAVE) {
        sendNotification(ZelCMD::STUDY_NEXT_WAVE);
        twiceRemoveLoading();
    } else if (step == NextStep::STAND_WAVE) {
        sendNotification(ZelCMD::STUDY_STAND_WAVE);
        twiceRemoveLoading();
    } else if (step == NextStep::DATALOAD_FIN) {
        sendNotification(ZelCMD::STUDY_DATALOAD_FIN);
        twiceRemoveLoading();
    } else if (step == NextStep::MYPAGE_MAIN) {
        sendNotification(MypageView::MAKE_MAIN);
        twiceRemoveLoading();
    } else if (step == NextStep::START_FRONT) {
        // The missing command is only logged, and the notification is sent all the same.
        if (!facade().hasCommand(ZelCMD::START_FRONT))
            Log::send(QStringLiteral("next step : no main menu is registered yet"));
        sendNotification(ZelCMD::START_FRONT);
    } else if (step == NextStep::CHECK_L) {
        // Does not end the chain but extends it: the deck check comes back here with START_FRONT,
        // which makes no further request in this method.
        requestCheckDeckL(NextStep::START_FRONT);
    }
}

// ---------------------------------------------------------------- member requests

void SystemProxy::requestCheckDeckL(const QString& step, const QString& lessonIdx) {
    const QString carried = takeStep(step);
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The text A stands for the member's current lesson; anything else is used as the lesson index
    // itself.
    const QString lesson = lessonIdx == QStringLiteral("A") ? ctrl.lessonIdx : lessonIdx;
    ServiceRequest request(UrlList::DEFAULT_DECK_LIST);
    // In this mode the lesson passed in is ignored: LessonIdx is sent as -1 with IsInfo 0, and the
    // request is not dated.
    if (ctrl.isGatherLstudy) {
        request.set(QStringLiteral("MemIdx"), ctrl.memIdx);
        request.set(QStringLiteral("LessonIdx"), QStringLiteral("-1"));
        request.set(QStringLiteral("IsInfo"), QStringLiteral("0"));
    } else {
        request.set(QStringLiteral("LessonIdx"), lesson);
        request.set(QStringLiteral("MemIdx"), ctrl.memIdx);
        request.dated();
    }
    request
        .send(*this, ReplyOwner::Kept,
              [carried](SystemProxy& self, const ServiceReply& reply) { self.responseCheckDeckL(reply, carried); });
}

void SystemProxy::responseCheckDeckL(const JsonReader& reply, const QString& step) {
    logHeading(QStringLiteral("long-term readiness"));
    releaseStep(step);
    ZelCtrl& ctrl = ZelCtrl::gi();
    const JsonReader rows = reply[QStringLiteral("MemberLessonItem")];
    // The counters have different scopes. cntDeckD and lastLessonLongAndMasterCnt cover only cards
    // of the current lesson, while cntDeckL, cntLinkComp and cntDeckL_able cover the long-term
    // cards of every lesson in the reply.
    int cntDeckD = 0;
    int cntDeckL = 0;
    int cntLinkComp = 0;
    int cntDeckL_able = 0;
    uint lastLessonLongAndMasterCnt = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        WordCardData card;
        card.setJsonDeckCard(rows[static_cast<int>(i)]);
        const QString& deck = card.deck;
        const bool inLong = deck == DeckType::DECKL1 || deck == DeckType::DECKL2 || deck == DeckType::DECKL3;
        // The indexes are compared as text. An empty ctrl.lessonIdx equals no number, so cntDeckD
        // then stays 0 and a single long-term card that is due is enough for readiness.
        const bool ofLesson = QString::number(card.lessonIdx) == ctrl.lessonIdx;
        if (ofLesson && !inLong && deck != DeckType::DECKM) ++cntDeckD;
        if (ofLesson && (inLong || deck == DeckType::DECKM)) ++lastLessonLongAndMasterCnt;
        // From here on only cards in L1, L2 or L3 count. Cards in deck M have been counted for the
        // lesson above and can never be due.
        if (!inLong) continue;
        ++cntDeckL;
        if (deck == DeckType::DECKL2) ++cntLinkComp;
        const uint hours = deck == DeckType::DECKL1   ? ctrl.l1Delay
                           : deck == DeckType::DECKL2 ? ctrl.l2Delay
                                                      : ctrl.l3Delay;
        // The cast widens the hours before the multiplication, so a very large delay from the
        // service does not wrap round in 32 bits.
        if (OverTimeChecker::isOverTimeMin(card, static_cast<qint64>(hours) * 60)) ++cntDeckL_able;
    }
    // Ready in two cases: the lesson has no default cards left and at least one long-term card is
    // due, or at least 11 are due and 10 or more lie outside L2. With 3 default cards, 11 due and
    // 15 long-term cards, 4 cards in L2 leave 11 and pass, while 6 leave 9 and fail.
    ctrl.setMasterStudyReady((cntDeckD == 0 && cntDeckL_able > 0) ||
                             (cntDeckL_able > 10 && cntDeckL - cntLinkComp >= 10));
    // Default study is ruled out only when every word of the lesson is in a long-term deck or in
    // M. For a lesson of 20 words, 20 such cards set it; 18 do not, even with cntDeckD at 0,
    // because two words have no card in the reply.
    ctrl.setImpossibleDstudy(cntDeckD == 0 && lastLessonLongAndMasterCnt == ctrl.lessonWordLen);
    Log::send(QStringLiteral("cntDeckD : %1, cntDeckL : %2, cntLinkComp : %3, cntDeckL_able : %4, ready : %5")
                  .arg(cntDeckD).arg(cntDeckL).arg(cntLinkComp).arg(cntDeckL_able)
                  .arg(ctrl.isMasterStudyReady() ? QStringLiteral("true") : QStringLiteral("false")));

    // The library's request is answered right here with a go-ahead or a popup, and takes off one
    // loading count; every other step goes on through runNextStep.
    if (step != NextStep::LIBRARY_REQUEST_LSTUDY) {
        runNextStep(step);
        return;
    }
    sendNotification(BaseView::REMOVE_LOADING);
    if (ctrl.isMasterStudyReady()) {
        sendNotification(LibraryView::POSSIBLE_L_STUDY);
        return;
    }
    // The second message needs default cards still open and at least two long-term cards due: 4
    // open with 2 due selects it, 4 open with 1 due does not. With no default cards open, this
    // point is reached only when nothing is due.
    const QString code = cntDeckD > 0 && cntDeckL_able > 1 ? PopupMsg::IMPOSSIBLE_L_STUDY2 : PopupMsg::IMPOSSIBLE_L_STUDY;
    sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, PopupMsg::gi().getMsg(code)));
}

void SystemProxy::requestLoadSettingState() {
    ServiceRequest(UrlList::LOAD_SETTING)
        .set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx)
        .dated()
        .send(*this, ReplyOwner::Kept,
              [](SystemProxy& self, const ServiceReply& reply) { self.responseLoadSettingState(reply); });
}

void SystemProxy::responseLoadSettingState(const JsonReader& reply) {
    logHeading(QStringLiteral("settings string"));
    const JsonReader row = reply[TABLE][0];
    const QString state = row[QStringLiteral("SettigState")].asText();
    // Without a row the value group falls back to 0 while the state text stays empty, and both are
    // still passed on to SettingState.
    const QString values = row.isPresent() ? row[QStringLiteral("ValueGrp")].asText() : QStringLiteral("0");
    Log::send(QStringLiteral("SettigState : ") + state + QStringLiteral(", ValueGrp : ") + values);
    SettingState::read(state, values);
    // Asked for only now, so the settings are in place before the member data arrives. CHECK_L
    // makes the deck check follow and then the main menu.
    requestMain(NextStep::CHECK_L);
}

void SystemProxy::requestSaveSettingState(const CommonRequestData& data) {
    ServiceRequest(UrlList::SAVE_SETTING)
        .set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx)
        .set(QStringLiteral("SettigState"), data.attribute1)
        .set(QStringLiteral("ValueGrp"), data.attribute2)
        .dated()
        .send(*this, ReplyOwner::Kept, [](SystemProxy&, const ServiceReply&) {});
}

void SystemProxy::requesSetAim(const CommonRequestData& data) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    QString remaining = data.attribute1;
    // Zero, negative and non-numeric text all end up here: -3 is stored as 0, sent to the service
    // as 0, and marks that a new aim has to be set.
    if (wholeNumber(remaining) <= 0) {
        ctrl.setCurrentAim(0);
        remaining = QStringLiteral("0");
        ctrl.isNeedSetAim = true;
    }
    // The aim takes effect in the app at once, before the service has answered. The reply's
    // content is not read, so it does not change this value.
    ctrl.setCurrentAim(wholeNumber(remaining));
    ServiceRequest request(UrlList::STUDY_SET_AIM_OK);
    request.set(QStringLiteral("AimCntCd"), remaining);
    request.set(QStringLiteral("AimMaxCd"), data.attribute2);
    request.set(QStringLiteral("MemIdx"), ctrl.memIdx);
    const QString carried = takeStep(data.nextStepType);
    request.dated()
        .send(*this, ReplyOwner::Kept,
              [carried](SystemProxy& self, const ServiceReply&) { self.responseSetAim(carried); });
}

void SystemProxy::responseSetAim(const QString& step) {
    releaseStep(step);
    // An empty step means that the aim was only to be saved. The step's name plays no further
    // part: any other text leads to the standing wave.
    if (step.isEmpty()) return;
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (ctrl.isLevelUpPopup) {
        // The level-up popup was up: the member's figures are read again before the next wave.
        ctrl.isLevelUpPopup = false;
        // The flag is already lowered, so one popup causes one reload. The wave then starts from
        // runNextStep once the new figures have been read.
        requestMain(NextStep::STAND_WAVE);
        return;
    }
    // Sent directly, so the two REMOVE_LOADING that runNextStep adds for STAND_WAVE are not sent
    // on this path.
    sendNotification(ZelCMD::STUDY_STAND_WAVE);
}

void SystemProxy::requesBugReport(const CommonRequestData& data) {
    // Raises one loading count, which the reply handler takes off before BUG_SEND_OK is announced.
    // Both need to stay paired, or the overlay would remain over the screen.
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest request(UrlList::BOARD_WRITE);
    request.set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx);
    request.set(QStringLiteral("SaveType"), QStringLiteral("I"));
    request.set(QStringLiteral("BoardConfigIdx"), REPORT_BOARD);
    request.set(QStringLiteral("Content"), data.attribute1);
    const QString carried = takeStep(data.nextStepType);
    request.dated()
        .send(*this, ReplyOwner::Kept, [carried](SystemProxy& self, const ServiceReply&) {
        self.releaseStep(carried);
        self.sendNotification(BaseView::REMOVE_LOADING);
        if (carried == NextStep::BUG_SEND_OK) self.sendNotification(BaseView::BUG_SEND_OK);
    });
}

// ---------------------------------------------------------------- notes box

void SystemProxy::requestMessage() {
    // Each way out of responseMessage takes this one count off again. Only page 1 is asked for,
    // with a page size of 50.
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest(UrlList::MSG_LIST)
        .set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx)
        .set(QStringLiteral("TransType"), QStringLiteral("B"))
        .set(QStringLiteral("PageSize"), QStringLiteral("50"))
        .set(QStringLiteral("CurPage"), QStringLiteral("1"))
        .dated()
        .send(*this, ReplyOwner::Kept,
              [](SystemProxy& self, const ServiceReply& reply) { self.responseMessage(reply); });
}

void SystemProxy::responseMessage(const JsonReader& reply) {
    // A reply without the notes opens no box; one whose entries hold no list opens an empty box.
    const JsonReader elements = reply[QStringLiteral("MemberNoteList")];
    if (!elements.isPresent()) {
        sendNotification(BaseView::REMOVE_LOADING);
        return;
    }
    std::optional<QList<MessageData>> list;
    // Going from the last entry to the first, each entry with a List replaces the one found
    // before, so the one nearest the start is shown. With lists in entries 0 and 2, the rows of
    // entry 0 win.
    for (qsizetype i = elements.size() - 1; i >= 0; --i) {
        const JsonReader element = elements[static_cast<int>(i)];
        if (!element.has(QStringLiteral("List"))) continue;
        QList<MessageData> made;
        const JsonReader rows = element[QStringLiteral("List")];
        for (qsizetype r = 0; r < rows.size(); ++r) made.append(MessageData(rows[static_cast<int>(r)]));
        list = made;
    }
    sendNotification(BaseView::MAKE_MSG_BOX, list.value_or(QList<MessageData>()));
    sendNotification(BaseView::REMOVE_LOADING);
}

void SystemProxy::requestDeleteMessage(const QString& boxType, const QString& indexes) {
    sendNotification(BaseView::MAKE_LOADING);
    ServiceRequest(UrlList::MSG_DELETE)
        .set(QStringLiteral("TransType"), boxType)
        .set(QStringLiteral("ReciveIdxGrp"), indexes)
        .dated()
        .send(*this, ReplyOwner::Kept,
              [](SystemProxy& self, const ServiceReply& reply) { self.responseDeleteMessage(reply); });
}

void SystemProxy::responseDeleteMessage(const JsonReader& reply) {
    const JsonReader row = reply[QStringLiteral("MemberNoteDump")][0];
    const JsonReader message = row[QStringLiteral("RetMsg")];
    // The popup needs both a code other than 1 and a message to show. A refusal without a message,
    // or a reply without the row, just lifts the overlay.
    if (row[QStringLiteral("RetCode")].asText() != QStringLiteral("1") && message.isPresent() && !message.isNull())
        sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, message.asText()));
    sendNotification(BaseView::REMOVE_LOADING);
}

void SystemProxy::requestReadMessage(const QString& idx) {
    // Runs without a loading overlay, and nothing follows the reply: the open box is not reloaded
    // when a note is marked as read.
    ServiceRequest request(UrlList::MSG_READ);
    request.set(QStringLiteral("ReciveIdx"), idx);
    request.dated()
        .send(*this, ReplyOwner::Kept, [](SystemProxy&, const ServiceReply&) {});
}

ServiceRequest SystemProxy::noticeList() {
    // Returns the request prepared but not sent; the caller adds its own reply handler by sending
    // it.
    return ServiceRequest(UrlList::BOARD_LIST)
        .set(QStringLiteral("CurPage"), QStringLiteral("1"))
        .set(QStringLiteral("PageSize"), QStringLiteral("10"))
        .set(QStringLiteral("BoardConfigIdx"), QStringLiteral("1"))
        .dated();
}

ServiceRequest SystemProxy::ownReportList(int pageSize) {
    // Prepared but not sent, like noticeList. It reads the same board that requesBugReport writes
    // to, narrowed by MemIdx and IsSelf to the member's own entries.
    return ServiceRequest(UrlList::BOARD_LIST)
        .set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx)
        .set(QStringLiteral("CurPage"), 1)
        .set(QStringLiteral("PageSize"), pageSize)
        .set(QStringLiteral("BoardConfigIdx"), REPORT_BOARD)
        .set(QStringLiteral("IsSelf"), 1)
        .dated();
}

void SystemProxy::requestReplyMessage(const MessageData& message) {
    ServiceRequest request(UrlList::MSG_REPLY);
    request.set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx);
    request.set(QStringLiteral("PreReciveIdx"), message.idx);
    request.set(QStringLiteral("ReciveMemIdxGrp"), QStringLiteral("1000"));
    request.set(QStringLiteral("Memo"), message.reMsg);
    // Unlike the other requests here, this one is marked with post(). After the reply the whole
    // notes list is asked for again, and only that second request raises the loading overlay.
    request.dated().post()
        .send(*this, ReplyOwner::Kept, [](SystemProxy& self, const ServiceReply&) { self.requestMessage(); });
}

} // namespace zel
