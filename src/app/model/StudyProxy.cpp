/*
 * Loads a study's word cards into the decks of ZelCtrl and sends the learner's answers back.
 * Loading is a chain in which each reply starts the next request, and it ends with the daily aim
 * for both kinds of study. Answers collect in saveData and go up one upload at a time. An accepted
 * upload leads to the point save, whose reply saves the aim and hands on the step that should
 * follow. Once the study is removed, load replies are ignored, while upload replies are still
 * settled.
 */
#include "app/model/StudyProxy.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/DeckType.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/StudyView.h"
#include "app/consts/UrlList.h"
#include "app/consts/ZelCMD.h"
#include "app/model/DBProxy.h"
#include "app/model/SystemProxy.h"
#include "app/model/flow/ImpossibleDstudy.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/AppLogSender.h"
#include "app/model/vo/CommonRequestData.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/data/JsonReader.h"
#include "app/model/module/ServiceRequest.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"
#include "runtime/core/Clock.h"

#include <QSet>
#include <cmath>

namespace zel {

using korvane7::JsonReader;
using korvane7::Log;

namespace {

const QString MEMBER_LESSON_ITEM = QStringLiteral("MemberLessonItem");

// NaN and infinity give the fallback too: responseUpload compares new figures with this result,
// and nothing is greater than NaN or plus infinity, so the field could not rise again.
double numberOr(const QString& text, double fallback) {
    const double value = JsonReader(QJsonValue(text)).asNumberOr(fallback);
    return std::isfinite(value) ? value : fallback;
}

} // namespace

StudyProxy::StudyProxy() : mvc::Proxy(NAME) {}

// Each load step is sent through here. The request is kept, so its reply arrives even after the
// study was left, and m_removed stops it before it can fill a deck or start the next request.
void StudyProxy::sendLoad(const ServiceRequest& request, ReplyHandler handler) {
    request.send(*this, ReplyOwner::Kept, [url = request.page(), handler](StudyProxy& self, const ServiceReply& reply) {
        if (self.m_removed) {
            Log::send(QStringLiteral("study load reply after the study was left, dropped: ") + url);
            return;
        }
        handler(self, reply);
    });
}

// Leaving the study: what is still buffered goes up first, then no reply leads a study step.
void StudyProxy::onRemove() {
    dispose();
    // Load replies arriving from now on are dropped. An upload still in flight is settled as
    // usual, but its step is replaced by NONE.
    m_removed = true;
}

// The upload's own state (m_uploading, m_waitingStep, m_keptAfterRefusal) is left alone, because
// the reply of an upload in flight still relies on it.
void StudyProxy::reset() {
    wordIdxGrp.clear();
    deckGrp.clear();
    pointGrp.clear();
    m_progressAt.clear();
    lastRequestLessonCode = QStringLiteral("");
    saveData.clear();
    isAfterEmptyWave = false;
}

// ---------------------------------------------------------------- default load

void StudyProxy::requestDefaultStudy(const QString& lessonIdx) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The replies only append to the decks, so they are emptied first. The progress lists are not:
    // reset() clears those, and words left in them would be skipped as duplicates.
    ctrl.resetDecks();
    ServiceRequest request(UrlList::SAVE_LESSON_IDX);
    request.set(QStringLiteral("LessonIdx"), lessonIdx);
    request.set(QStringLiteral("MemIdx"), ctrl.memIdx);
    lastRequestLessonCode = lessonIdx;
    // The reply's content is not read; its arrival is what starts the next request.
    sendLoad(request.dated(),
             [lessonIdx](StudyProxy& self, const ServiceReply&) { self.requestDeckList(lessonIdx); });
}

void StudyProxy::requestDeckList(const QString& lessonIdx) {
    ServiceRequest request(UrlList::DEFAULT_DECK_LIST);
    request.set(QStringLiteral("LessonIdx"), lessonIdx);
    request.set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx);
    sendLoad(request.dated(),
             [lessonIdx](StudyProxy& self, const ServiceReply& reply) {
                 // The progress rows have to be indexed before the word list is handled, since
                 // responseLessonList looks up each word in m_progressAt.
                 self.responseDeckList(reply);
                 self.requestLessonList(lessonIdx);
             });
}

void StudyProxy::responseDeckList(const JsonReader& reply) {
    const JsonReader rows = reply[MEMBER_LESSON_ITEM];
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto card = WordCardData::create();
        card->setJsonDeckCard(rows.at(i));
        // The first row of a word wins and later ones are skipped.
        if (m_progressAt.contains(card->wIdx)) continue;
        // The map holds the card's position in deckGrp, so the size is read before the append: the
        // first card gets 0, the second 1.
        m_progressAt.insert(card->wIdx, deckGrp.size());
        wordIdxGrp.append(card->wIdx);
        deckGrp.append(card);
    }
    Log::send(QStringLiteral("progress rows : %1, cards : %2").arg(rows.size()).arg(deckGrp.size()));
}

void StudyProxy::requestLessonList(const QString& lessonIdx) {
    ServiceRequest request(UrlList::DEFAULT_LESSON_LIST);
    request.set(QStringLiteral("LessonIdx"), lessonIdx);
    sendLoad(request.dated(),
             [](StudyProxy& self, const ServiceReply& reply) { self.responseLessonList(reply); });
}

void StudyProxy::responseLessonList(const JsonReader& reply) {
    const JsonReader rows = reply[QStringLiteral("LessonItemList")];
    // An array without rows is accepted and the chain goes on to the aim.
    if (!rows.isArray()) {
        loadFailed(QStringLiteral("the lesson's word list is not a list"));
        return;
    }
    ZelCtrl& ctrl = ZelCtrl::gi();
    AnswerMaker& answers = AnswerMaker::gi();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto fresh = WordCardData::create();
        fresh->setJsonNewCard(rows.at(i));
        // The lesson's list decides which cards are dealt. With progress for words 7 and 9 and a
        // lesson of 7 and 8, word 8 goes to deckN as new, word 7 goes to the deck its progress
        // names, and word 9 goes to no deck.
        const auto at = m_progressAt.constFind(fresh->wIdx);
        if (at == m_progressAt.cend()) {
            ctrl.deckN->append(fresh);
        } else {
            const WordCardPtr& progress = deckGrp.at(*at);
            progress->setJsonSync(*fresh);
            ctrl.getDeck(progress->deck)->append(progress);
        }
        // Saved from the fresh card in both cases, so known words are covered as well as new ones.
        answers.save(fresh->eng, fresh->kor, fresh->example, fresh->exampleKor);
    }
    ImpossibleDstudy::follow();
    requestAim();
}

// ---------------------------------------------------------------- long-term load

void StudyProxy::requestLongStudy() {
    ZelCtrl::gi().resetDecks();
    requestLongDeckList();
}

void StudyProxy::requestLongDeckList() {
    ServiceRequest request(UrlList::DEFAULT_DECK_LIST);
    request.set(QStringLiteral("LessonIdx"), QStringLiteral("-1"));
    request.set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx);
    request.set(QStringLiteral("DeckType"), QStringLiteral("L"));
    request.set(QStringLiteral("IsInfo"), QStringLiteral("1"));
    sendLoad(request.dated(),
             [](StudyProxy& self, const ServiceReply& reply) { self.responseLongDeckList(reply); });
}

void StudyProxy::responseLongDeckList(const JsonReader& reply) {
    const JsonReader rows = reply[MEMBER_LESSON_ITEM];
    ZelCtrl& ctrl = ZelCtrl::gi();
    // Starts with the words already loaded and grows with each row, so a word is not dealt twice,
    // whether it repeats an earlier load or a row of this reply.
    QSet<uint> placed(wordIdxGrp.cbegin(), wordIdxGrp.cend());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto card = WordCardData::create();
        card->setJsonDeckL(rows.at(i));
        if (placed.contains(card->wIdx)) continue;
        placed.insert(card->wIdx);
        wordIdxGrp.append(card->wIdx);
        // The rows are dealt straight into their decks; no word list is requested, and the aim
        // comes next.
        ctrl.getDeck(card->deck)->append(card);
    }
    requestAim();
}

// ---------------------------------------------------------------- daily aim

void StudyProxy::requestAim() {
    ServiceRequest request(UrlList::STUDY_AIM_LOAD);
    request.set(QStringLiteral("MemIdx"), ZelCtrl::gi().memIdx);
    sendLoad(request.dated(),
             [](StudyProxy& self, const ServiceReply& reply) { self.responseAim(reply); });
}

void StudyProxy::responseAim(const JsonReader& reply) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    const JsonReader row = reply[QStringLiteral("MemberAimGet")][0];
    // Stays true when there is no row, when the aim is of another day and when nothing of it
    // remains.
    bool needSetAim = true;
    if (row.isObject()) {
        // Today's aim only when its whole date is today: the day of the month alone would take a
        // month-old aim for today's.
        const QDate aimDay = QDate::fromString(row[QStringLiteral("RegDt")].asText().left(10), QStringLiteral("yyyy-MM-dd"));
        if (aimDay.isValid() && aimDay == rt::Clock::instance().currentDateTime().date()) {
            // AimCntCd is what is left of the aim and AimMaxCd the whole of it: 12 and 30 give a
            // current aim of 12 out of 30. A remainder of 0 or less is stored as 0 and calls for a
            // new aim.
            const int remaining = row[QStringLiteral("AimCntCd")].asInt();
            ctrl.setTodayAim(row[QStringLiteral("AimMaxCd")].asInt());
            ctrl.setCurrentAim(remaining > 0 ? remaining : 0);
            needSetAim = remaining <= 0;
        }
    }
    // The flag is only raised here, so a request for a new aim made earlier survives.
    if (needSetAim) ctrl.isNeedSetAim = true;
    Log::send(QStringLiteral("aim : %1 / %2, set aim : %3")
                  .arg(ctrl.currentAim())
                  .arg(ctrl.todayAim())
                  .arg(ctrl.isNeedSetAim ? QStringLiteral("true") : QStringLiteral("false")));
    // Sent with or without a usable aim, because this is the last link of both load chains.
    sendNotification(ZelCMD::STUDY_DATALOAD_FIN);
}

void StudyProxy::loadFailed(const QString& why) {
    // The chain ends here without STUDY_DATALOAD_FIN, so the overlay has to be lowered by this
    // method before the popup opens.
    Log::send(QStringLiteral("study load stopped : ") + why);
    sendNotification(BaseView::REMOVE_LOADING);
    sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::GO_MAIN, LOAD_FAILED));
}

// ---------------------------------------------------------------- answers and upload

void StudyProxy::save(WordCardData& card, bool isLstudy) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    // Read once at the start, so both tests below use the value the card came with.
    const bool passedReview = card.isPassedReview;
    // A card passed in review is neither written to the local database nor counted against the
    // aim.
    if (!passedReview) {
        if (auto db = facade().retrieveProxyAs<DBProxy>(DBProxy::NAME))
            db->saveStudyWord(card.wIdx, isLstudy, card.deck == DeckType::DECKM);
    }
    const bool added = saveData.save(card);
    // The aim goes down only for an answer newly added to the buffer, and not below 0. The entry
    // is marked, so that a refused upload can give back what its answers took.
    if (added && !passedReview && ctrl.currentAim() > 0) {
        ctrl.setCurrentAim(ctrl.currentAim() - 1);
        if (SaveCardData::Entry* entry = saveData.find(card.wIdx)) entry->aimLowered = true;
    }
    // Short-term answers stay in the buffer until a later sendUp; the two tests below apply to
    // long-term study.
    if (!isLstudy) return;
    if (saveData.unsentLength() > LONG_STUDY_BUNDLE) sendUp(NextStep::NONE);
    // Near the end of the long-term cards a full bundle may never come together, so the answers go
    // up at once. If the line above has just started an upload, this call only queues another.
    if (ctrl.lengthLstudy() < 2) sendUp(NextStep::NONE);
}

void StudyProxy::sendUp(const QString& step) {
    nextStep = step;
    // The queue holds one step. A waiting NONE gives way to STAND_WAVE, but a waiting STAND_WAVE
    // is not displaced by NONE. Even an empty step counts as a queued upload, which is why
    // m_waitingStep is an optional.
    if (m_uploading) {
        // One upload at a time: this one follows the reply of the one in flight.
        if (!m_waitingStep || !step.isEmpty()) m_waitingStep = step;
        return;
    }
    // With an empty buffer no upload starts, so no reply will carry the step on.
    if (saveData.length() == 0) return;
    upload(step);
}

void StudyProxy::dispose() {
    // Leaving a review wave drops its passes; answers the service refused earlier go up again.
    if (ZelCtrl::gi().waveType == ZelCtrl::WAVE_STUDY || m_keptAfterRefusal) sendUp(NextStep::NONE);
}

void StudyProxy::upload(const QString& step) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The reply is settled against this snapshot rather than the buffer, so answers given while
    // the upload is under way are not taken for sent.
    const SaveCardData::Entries sent = saveData.takeSnapshot();
    // Raised before sending, so a sendUp from now until the reply is queued.
    m_uploading = true;
    // The dots are dropped for the log text: version 1.2.3 ends it as "_123".
    QString version = ctrl.version;
    version.remove(QLatin1Char('.'));
    const auto groups = SaveCardData::formGroups(sent);
    // Finds a group by its field name; a name that is not among the pairs gives an empty text.
    auto group = [&groups](const QString& name) {
        for (const auto& [n, v] : groups)
            if (n == name) return v;
        return QString();
    };
    ServiceRequest request(UrlList::STUDY_DATA_SEND);
    request.set(QStringLiteral("MemIdx"), ctrl.memIdx);
    request.set(QStringLiteral("LessonIdxGrp"), group(QStringLiteral("LessonIdxGrp")));
    request.set(QStringLiteral("Ver"), QStringLiteral("1"));
    for (const QString& name : {QStringLiteral("LessonItemIdxGrp"), QStringLiteral("CorrectAmtGrp"),
                                QStringLiteral("WrongAmtGrp"), QStringLiteral("LastDtGrp"), QStringLiteral("DeckTypeGrp"),
                                QStringLiteral("DeckTypePreGrp")})
        request.set(name, group(name));
    request.set(QStringLiteral("LogGrp"),
                       korvane7::ApplicationBaseType::getTextType(ctrl.applicationBaseType) + QStringLiteral("_") + version);
    for (const QString& name : {QStringLiteral("ComboInfoGrp"), QStringLiteral("SubInfoGrp"), QStringLiteral("WaveAmtGrp"),
                                QStringLiteral("NewCntGrp"), QStringLiteral("StudyAmtGrp"), QStringLiteral("ReviewAmtGrp"),
                                QStringLiteral("PinAmtGrp"), QStringLiteral("IsCorrectGrp")})
        request.set(name, group(name));
    request.set(QStringLiteral("StudyTimeGrp"), ctrl.todayStudyTime);
    request.set(QStringLiteral("AppCode"), ctrl.appCode);
    request
        .post()
        .send(*this, ReplyOwner::Kept,
              [sent, step](StudyProxy& self, const ServiceReply& reply) { self.responseUpload(reply, sent, step); });
}

void StudyProxy::responseUpload(const JsonReader& reply, const SaveCardData::Entries& sent, const QString& step) {
    // Lowered before anything can return: if it stayed up, every later sendUp would queue behind
    // an upload that is already over.
    m_uploading = false;
    ZelCtrl& ctrl = ZelCtrl::gi();
    const JsonReader row = reply[QStringLiteral("MemberLessonSave")][0];

    // An echo of another login code: the member has logged in on another device since.
    const qint64 serverCode = row[QStringLiteral("AppCode")].asInt64();
    // A code of 0 counts as no echo, and a mismatch while the member is logging out is let pass.
    if (serverCode != 0 && serverCode != ctrl.appCode && !ctrl.isLogouting) {
        // Reported as "APPCODEserver__<server code>client<device code>".
        AppLogSender::gi().sendError(AppLogSender::SESSION_CODE_REPORT,
                                     QString::number(serverCode) + QStringLiteral("client") +
                                         QString::number(ctrl.appCode));
        sendNotification(BaseView::POPUP_OPEN,
                         PopupData(PopupData::LOG_OVERLAP, PopupMsg::gi().getMsg(PopupMsg::LOG_OVERLAP)));
        // The buffer and the queued step are dropped together, so nothing from this session goes
        // up after the popup.
        saveData.clear();
        m_waitingStep.reset();
        return;
    }
    ctrl.isLogouting = false;

    // Read before the verdict in RET_MSG, so a refused upload still updates the totals. If the
    // total is no number, its text is stored but point keeps its value.
    const JsonReader total = row[QStringLiteral("TotPoint")];
    if (total.isPresent() && !total.isNull()) {
        ctrl.pointTotal = total.asText();
        ctrl.point = total.asNumberOr(ctrl.point);
    }
    // The day's figures only rise: a field of "120" stays for a reply of 90 and becomes "130" for
    // 130. Text that is no number counts as 0.
    const auto raise = [](QString& field, const JsonReader& value) {
        if (value.isPresent() && !value.isNull() && value.asNumberOr(0) > numberOr(field, 0)) field = value.asText();
    };
    raise(ctrl.pointToday, row[QStringLiteral("TodayPoint")]);
    raise(ctrl.studyAmtToday, row[QStringLiteral("TodayStudyAmt")]);

    if (row[QStringLiteral("RET_MSG")].asText() != QStringLiteral("1")) {
        uploadRefused(sent, step);
        return;
    }
    m_keptAfterRefusal = false;
    // What confirm() reports as owed comes off the aim now: with an aim of 10 and 2 owed, 8
    // remain. This precedes the point save, whose reply sends the aim on.
    const int owed = saveData.confirm(sent);
    if (owed > 0) ctrl.setCurrentAim(ctrl.currentAim() - owed);
    QString next = step;
    // If this upload had no step and STAND_WAVE was queued with nothing left to send, the point
    // save takes STAND_WAVE. If answers are left, the queued step stays and goes with them in
    // uploadWaiting().
    if (m_waitingStep && saveData.length() == 0) {
        // The upload asked for meanwhile has nothing left to carry: its step follows this one.
        if (!m_waitingStep->isEmpty()) next = *m_waitingStep;
        m_waitingStep.reset();
    }
    // A study that has been left takes no next wave: the step would run in whatever came after.
    requestSavePoint(m_removed ? NextStep::NONE : next);
    uploadWaiting();
}

void StudyProxy::uploadRefused(const SaveCardData::Entries& sent, const QString& step) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    const int lowered = saveData.refuse(sent);
    // Makes dispose() send the kept answers even when the study is left from a review wave.
    m_keptAfterRefusal = true;
    // Gives back what the refused answers had taken: an aim of 7 with 3 lowered returns to 10.
    ctrl.setCurrentAim(ctrl.currentAim() + lowered);
    // A wave end queued behind this upload waits under the overlay as well.
    const bool waveWaits = step == NextStep::STAND_WAVE || (m_waitingStep && *m_waitingStep == NextStep::STAND_WAVE);
    // Cleared only after waveWaits has looked at it. No new try starts from here; the kept answers
    // go up with the next sendUp.
    m_waitingStep.reset();
    Log::send(QStringLiteral("upload refused : %1 cards kept for the next upload").arg(saveData.length()));
    sendNotification(StudyView::FAIL_SEND_DATA);
    // The wave end waits on this upload under the overlay: release it and leave the study; the
    // teardown sends the kept answers again. A study that does not wait goes on.
    if (waveWaits) {
        sendNotification(BaseView::REMOVE_LOADING);
        // Once the study has been left there is nothing to leave: the popup only tells.
        sendNotification(BaseView::POPUP_OPEN,
                         PopupData(m_removed ? PopupData::NONE : PopupData::GO_MAIN, SAVE_FAILED));
    } else {
        sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, SAVE_FAILED));
    }
}

void StudyProxy::uploadWaiting() {
    if (!m_waitingStep) return;
    const QString step = *m_waitingStep;
    // Emptied before the upload starts, so a sendUp made during that upload queues afresh.
    m_waitingStep.reset();
    if (saveData.length() > 0) upload(step);
}

void StudyProxy::requestSavePoint(const QString& step) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    // Without a member neither the points nor the aim are saved, and the step goes no further.
    if (ctrl.memIdx == 0) return;
    // Codes 3 and 8 go out as "3,8". The list is emptied on sending, so codes added later belong
    // to the next save. An empty list is sent too, because the step travels with this request.
    const QString codes = pointGrp.join(QLatin1Char(','));
    pointGrp.clear();
    ServiceRequest(UrlList::SAVE_POINT)
        .set(QStringLiteral("LessonIdx"), ctrl.lessonIdx)
        .set(QStringLiteral("MemIdx"), ctrl.memIdx)
        .set(QStringLiteral("PointInfoIdxGrp"), codes)
        .dated()
        .send(*this, ReplyOwner::Kept,
              [step](StudyProxy& self, const ServiceReply& reply) { self.responseSavePoint(reply, step); });
}

void StudyProxy::responseSavePoint(const JsonReader& reply, const QString& step) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    const JsonReader row = reply[QStringLiteral("MemberPointSave")][0];

    // The aim save carries the step on (the next wave); it does not depend on the coins.
    const CommonRequestData aim(CommonRequestData::AIM, QString::number(ctrl.currentAim()),
                                QString::number(ctrl.todayAim()), step);
    if (auto system = facade().retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) {
        system->requesSetAim(aim);
    } else {
        Log::send(QStringLiteral("StudyProxy: no session proxy to save the aim"));
        // Takes over from the aim save for the one step a screen waits on: the wave end stands
        // under the overlay until it is told to go on.
        if (step == NextStep::STAND_WAVE) sendNotification(ZelCMD::STUDY_STAND_WAVE);
    }
    // Checked only after the aim was handed over, so a reply without a row costs the point display
    // and the coins but not the next step.
    if (!row.isObject()) {
        Log::send(QStringLiteral("point save : no row in the reply"));
        return;
    }
    sendNotification(StudyView::REFRESH_RIGHT_INFO,
                     row[QStringLiteral("TotalPoint")].asText() + QStringLiteral("_") +
                         row[QStringLiteral("PointAchieveSave")].asText());
    if (row[QStringLiteral("IsAchievePoint")].asText() == QStringLiteral("1")) {
        const QString coins = row[QStringLiteral("GiveCoin")].asText();
        // The balance gets the number and the popup the service's own text.
        ctrl.plusCoin(row[QStringLiteral("GiveCoin")].asInt());
        sendNotification(BaseView::MAKE_COIN_GET_POPUP, coins);
    }
    const QString second = row[QStringLiteral("p2_Coin")].asText();
    // Independent of the first award, so one reply can open both popups. Empty text and "0" mean
    // no second award; 5 coins with the flag "1" are sent as "5_1".
    if (!second.isEmpty() && second != QStringLiteral("0")) {
        ctrl.plusCoin(row[QStringLiteral("p2_Coin")].asInt());
        sendNotification(BaseView::MAKE_COIN_GET_POPUP_B,
                         second + QStringLiteral("_") + row[QStringLiteral("p2_IsAchievePoint")].asText());
    }
}

} // namespace zel
