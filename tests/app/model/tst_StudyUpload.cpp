/*
 * Checks how buffered study answers travel to the server and what the replies set off. The tests
 * script replies per page, save cards into the proxy, start an upload through sendUp, dispose or
 * the proxy's removal, and then run the fixture so that the replies arrive. A confirmed upload
 * empties the buffer and leads on to the point save, the aim save and the next wave's
 * notification, while a refused one keeps the answers and saves no points. Session figures live in
 * the ZelCtrl singleton, so they are set after the fixture is built and before the step that reads
 * them.
 */
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "support/StudyFixture.h"
#include "korvane7/system/LogCapture.h"

#include <QtTest>

using namespace zel;
using zeltest::card;
using zeltest::StudyFixture;

namespace {
// UPLOAD is both the key under which a reply is scripted and the URL ending by which sent requests
// are found, so one spelling has to fit both uses.
const QString UPLOAD = QStringLiteral("MemberLessonSaveV2.aspx");
const QString POINT = QStringLiteral("MemberPointSave.aspx");
const QString AIM_SET = QStringLiteral("MemberAimSet.aspx");
// Handed to the fixture as the notifications to listen for. Several tests expect a count of zero,
// which says something about the proxy only when the counted name is in this list.
const QStringList HEARD{BaseView::POPUP_OPEN, BaseView::MAKE_COIN_GET_POPUP, BaseView::MAKE_COIN_GET_POPUP_B,
                        BaseView::REMOVE_LOADING, StudyView::FAIL_SEND_DATA, StudyView::REFRESH_RIGHT_INFO,
                        ZelCMD::STUDY_STAND_WAVE};

// Figures are passed as strings because the reply carries them quoted. The defaults suit tests
// that look only at RET_MSG or AppCode. The five values go in through one arg() call, so a value
// that itself held a percent mark and a digit would not be substituted again.
QByteArray uploadReply(const QString& retMsg, const QString& appCode, const QString& total = QStringLiteral("900"),
                       const QString& today = QStringLiteral("40"), const QString& amt = QStringLiteral("12")) {
    return QStringLiteral(R"({"MemberLessonSave":[{"RET_MSG":"%1","AppCode":"%2","TotPoint":"%3","TodayPoint":"%4","TodayStudyAmt":"%5","TodayCorrectRate":"80"}]})")
        .arg(retMsg, appCode, total, today, amt)
        .toUtf8();
}
// Builds a reply with two independent coin awards, the plain pair and the p2 pair. TotalPoint and
// PointAchieveSave are fixed, as no test here varies them.
QByteArray pointReply(const QString& achieve, const QString& coin, const QString& p2Achieve, const QString& p2Coin) {
    return QStringLiteral(R"({"MemberPointSave":[{"IsAchievePoint":"%1","GiveCoin":"%2","p2_IsAchievePoint":"%3","p2_Coin":"%4","TotalPoint":"910","PointAchieveSave":"50"}]})")
        .arg(achieve, coin, p2Achieve, p2Coin)
        .toUtf8();
}
// The word groups of every upload sent, in order.
QStringList uploadsOf(const StudyFixture& f) {
    // Gives one string per upload, not per card: two uploads of five and three cards yield a list
    // of two strings. That lets a test check how the cards were bundled as well as which were
    // sent.
    QStringList out;
    for (const auto& request : f.service.transport->sent())
        if (request.url.endsWith(UPLOAD))
            for (const auto& [name, value] : request.variables)
                if (name == QLatin1String("LessonItemIdxGrp")) out << value;
    return out;
}
// Searches from the newest request backwards, since point and aim saves may follow the upload. The
// result points at a list element and is not a copy, so read it before more requests are sent; it
// is null when no upload went out.
const rt::HttpRequest* lastUpload(const StudyFixture& f) {
    const auto& sent = f.service.transport->sent();
    for (auto it = sent.crbegin(); it != sent.crend(); ++it)
        if (it->url.endsWith(UPLOAD)) return &*it;
    return nullptr;
}
} // namespace

// The answer buffer, the wave upload and what its reply leads to: points, coins, the aim save and
// the next step, a login on another device, and refusals.
class tst_StudyUpload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The groups are parallel lists: the nth entry of each per-card group belongs to the nth card,
    // so every card must add one entry to each of them even when it has nothing to report. The
    // three cards differ in deck, counters and review flag so that a shifted entry shows up.
    void theUploadCarriesOneEntryPerCardInGroups() {
        StudyFixture f(HEARD);
        f.service.reply(UPLOAD, uploadReply("1", "424242"));
        auto first = card(501, DeckType::DECK3);
        first->cntCorrect = 2;
        first->cntComboC = 2;
        auto second = card(502, DeckType::DECK1);
        second->cntWrong = 1;
        second->cntComboW = 1;
        second->isReview = true;
        auto unfiled = card(503, QString());
        unfiled->prevDeck = QString();
        korvane7::LogCapture log;
        f.proxy->save(*first);
        f.proxy->save(*second);
        f.proxy->save(*unfiled);
        f.proxy->save(*first); // answered again before the upload: one entry, the latest state
        // The repeated save of 501 is logged once and overwrites the entry already there, so four
        // calls leave three entries.
        QCOMPARE(log.linesWith(QStringLiteral("중복데이터 확인")).size(), 1);
        QCOMPARE(f.proxy->saveLength(), 3);
        // An empty deck goes up as M, and the card is in M; an empty previous deck takes the deck.
        QCOMPARE(unfiled->deck, QStringLiteral("M"));
        QCOMPARE(unfiled->prevDeck, QStringLiteral("M"));

        f.proxy->sendUp(NextStep::NONE);
        f.run();
        // 501 leads although it was also the last card saved, so answering again does not move a
        // card to the end.
        QCOMPARE(f.sent(UPLOAD, "LessonItemIdxGrp"), QStringLiteral("501,502,503"));
        QCOMPARE(f.sent(UPLOAD, "LessonIdxGrp"), QStringLiteral("96,96,96"));
        // Two correct with a combo of 2 reads 2i0i0, one wrong with a combo of 1 reads 0i1i0, and
        // the untouched third card still fills its place with 0i0i0.
        QCOMPARE(f.sent(UPLOAD, "ComboInfoGrp"), QStringLiteral("2i0i0,0i1i0,0i0i0"));
        QCOMPARE(f.sent(UPLOAD, "SubInfoGrp"), QStringLiteral("000000,001000,000000"));
        QCOMPARE(f.sent(UPLOAD, "DeckTypeGrp"), QStringLiteral("D3,D1,M"));
        QCOMPARE(f.sent(UPLOAD, "DeckTypePreGrp"), QStringLiteral("D3,D1,M"));
        QCOMPARE(f.sent(UPLOAD, "NewCntGrp"), QStringLiteral("0,1,0"));
        QCOMPARE(f.sent(UPLOAD, "WaveAmtGrp"), QStringLiteral("1,1,1"));
        QCOMPARE(f.sent(UPLOAD, "LastDtGrp"), QStringLiteral("20260105080000,20260105080000,20260105080000"));
        QCOMPARE(f.sent(UPLOAD, "LogGrp"), QStringLiteral("a_2103"));
        QCOMPARE(f.sent(UPLOAD, "Ver"), QStringLiteral("1"));
        QCOMPARE(f.sent(UPLOAD, "AppCode"), QStringLiteral("424242"));
        const rt::HttpRequest* upload = lastUpload(f);
        QVERIFY(upload);
        // No cache-busting style "dummy" variable may ride along on this request, so the whole
        // variable list is searched for it.
        for (const auto& pair : upload->variables) QVERIFY(pair.first != QLatin1String("dummy"));
        QCOMPARE(upload->method, rt::HttpRequest::Method::Post);
        // The buffer is emptied by the confirming reply, not by sending; the refusal test shows
        // the entries surviving a RET_MSG of 0.
        QCOMPARE(f.proxy->saveLength(), 0);
    }

    // The aim starts at 1. A passed review leaves it at 1, the first studied card brings it to 0,
    // and the second would bring it to -1 but it stops at 0.
    void theAimFallsPerStudiedCardNotPerReviewPass() {
        StudyFixture f(HEARD);
        ZelCtrl::gi().setCurrentAim(1);
        auto review = card(1, DeckType::DECK2);
        review->isPassedReview = true;
        f.proxy->save(*review);
        QCOMPARE(ZelCtrl::gi().currentAim(), 1);
        // save() clears the flag on the caller's card, yet the upload below still reports the
        // pass, so the buffered entry has to note it before the flag goes.
        QVERIFY(!review->isPassedReview);
        f.proxy->save(*card(2, DeckType::DECK2));
        f.proxy->save(*card(3, DeckType::DECK2));
        QCOMPARE(ZelCtrl::gi().currentAim(), 0);
        f.service.reply(UPLOAD, uploadReply("1", "424242"));
        f.proxy->sendUp(NextStep::NONE);
        f.run();
        // The two groups complement each other: a card counts 1 either as a review or as a study,
        // and 0 in the other group.
        QCOMPARE(f.sent(UPLOAD, "ReviewAmtGrp"), QStringLiteral("1,0,0"));
        QCOMPARE(f.sent(UPLOAD, "StudyAmtGrp"), QStringLiteral("0,1,1"));
    }

    // The client's own code is 424242, as sent in the upload. A reply points to another device
    // only when its code is neither empty nor 0 and differs from that one.
    void aLoginElsewhereDropsTheAnswersAndAsksToLogIn_data() {
        QTest::addColumn<QString>("echo");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("another code") << "777777" << true;
        QTest::newRow("own code") << "424242" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0" << false;
    }
    // Two rounds run on the same fixture, the first during a logout and the second after it, so
    // the counts at the end add up both. Even in the row with a foreign code the first round must
    // carry on to the point save as usual.
    void aLoginElsewhereDropsTheAnswersAndAsksToLogIn() {
        QFETCH(QString, echo);
        QFETCH(bool, elsewhere);
        StudyFixture f(HEARD);
        PopupMsg::gi().setRow(PopupMsg::LOG_OVERLAP, QStringLiteral("다른 기기에서 로그인했습니다."));
        f.service.reply(UPLOAD, uploadReply("1", echo));
        f.service.reply(POINT, pointReply("0", "0", "0", "0"));
        ZelCtrl::gi().isLogouting = true;
        f.proxy->save(*card(1, DeckType::DECK2));
        f.proxy->sendUp(NextStep::STAND_WAVE);
        f.run();
        f.run();
        QCOMPARE(f.requestsTo(QStringLiteral("BoardCommSave.aspx")), 0); // a logout in progress: no check
        ZelCtrl::gi().isLogouting = false;
        f.proxy->save(*card(2, DeckType::DECK2));
        f.proxy->sendUp(NextStep::STAND_WAVE);
        f.run();
        f.run();
        f.run();
        // The buffer is empty in all four rows: answers refused for a foreign login are dropped
        // and not kept for a retry, unlike those of a plain refusal.
        QCOMPARE(f.proxy->saveLength(), 0);
        // The body is null when no popup was noted, which is what the else branch checks.
        const auto* popup = f.notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        if (elsewhere) {
            QVERIFY(popup);
            QCOMPARE(popup->afterCode, PopupData::LOG_OVERLAP);
            QCOMPARE(popup->popupMsg, QStringLiteral("다른 기기에서 로그인했습니다."));
            // The report goes out once, from the second round, and its content holds both codes:
            // the one the server returned and the client's own.
            QCOMPARE(f.requestsTo(QStringLiteral("BoardCommSave.aspx")), 1);
            QCOMPARE(f.sent(QStringLiteral("BoardCommSave.aspx"), "Content"),
                     QStringLiteral("APPCODEserver__777777client424242"));
            QCOMPARE(f.requestsTo(POINT), 1); // only the first upload's, made while logging out
        } else {
            QVERIFY(!popup);
            QCOMPARE(f.requestsTo(POINT), 2);
            // One next wave per round, since the ordinary path ran to its end both times.
            QCOMPARE(f.notes->count(ZelCMD::STUDY_STAND_WAVE), 2);
        }
    }

    // Today's points go from 30 to the reply's 45, while today's amount stays at 20 because the
    // reply says 12. The total follows the reply directly and is held twice, as text and as a
    // number, so both copies are checked. The empty AppCode keeps the login check out of the way.
    void theReplyRaisesTodayFiguresButNeverLowersThem() {
        StudyFixture f(HEARD);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.pointToday = QStringLiteral("30");
        ctrl.studyAmtToday = QStringLiteral("20");
        f.service.reply(UPLOAD, uploadReply("1", "", "1234", "45", "12"));
        f.proxy->save(*card(1, DeckType::DECK2));
        f.proxy->sendUp(NextStep::NONE);
        f.run();
        QCOMPARE(ctrl.pointTotal, QStringLiteral("1234"));
        QCOMPARE(ctrl.point, 1234.0);
        QCOMPARE(ctrl.pointToday, QStringLiteral("45"));
        QCOMPARE(ctrl.studyAmtToday, QStringLiteral("20"));
    }

    // The first award counts only when its achieve field is set, so 5 coins with a 0 beside them
    // give nothing. The second achieve field is a value and not just a flag: 3 coins for 50 give
    // the popup body "3_50". In the first row 5 and 3 add up to 8 coins and open two popups. A
    // reply without a row or without JSON counts as no award.
    void thePointSaveShowsTheCoinsAndCarriesTheStepOn_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("coins");
        QTest::addColumn<QStringList>("popups");
        QTest::newRow("both") << pointReply("1", "5", "2", "3") << 8 << QStringList{"5", "3_2"};
        QTest::newRow("none") << pointReply("0", "5", "0", "0") << 0 << QStringList{};
        QTest::newRow("second only") << pointReply("0", "0", "50", "3") << 3 << QStringList{"3_50"};
        QTest::newRow("no row") << QByteArray(R"({"MemberPointSave":[]})") << 0 << QStringList{};
        QTest::newRow("not json") << QByteArray("oops") << 0 << QStringList{};
    }
    // Follows one answer through the whole chain of upload, point save, aim save and next wave.
    // The aim starts at 20 and the one saved card takes it to 19, which is the figure the aim save
    // must send beside the day's aim of 50.
    void thePointSaveShowsTheCoinsAndCarriesTheStepOn() {
        QFETCH(QByteArray, reply);
        QFETCH(int, coins);
        QFETCH(QStringList, popups);
        StudyFixture f(HEARD);
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.plusCoin(10);
        ctrl.setTodayAim(50);
        ctrl.setCurrentAim(20);
        f.service.reply(UPLOAD, uploadReply("1", "424242"));
        f.service.reply(POINT, reply);
        f.proxy->save(*card(1, DeckType::DECK2));
        // Kept points pile up until the next point save, which sends them joined as "14,2" and
        // leaves pointGrp empty so that they are not sent twice.
        f.proxy->keepPoint(QStringLiteral("14"));
        f.proxy->keepPoint(QStringLiteral("2"));
        f.proxy->sendUp(NextStep::STAND_WAVE);
        for (int i = 0; i < 4; ++i) f.run();
        QCOMPARE(f.sent(POINT, "PointInfoIdxGrp"), QStringLiteral("14,2"));
        QCOMPARE(f.sent(POINT, "LessonIdx"), ctrl.lessonIdx);
        QVERIFY(f.proxy->pointGrp.isEmpty());
        QCOMPARE(ctrl.coin(), 10 + coins);
        // Both popup kinds go into one list, so the order between them is checked as well as their
        // bodies.
        QStringList shown;
        for (const auto& n : f.notes->notes)
            if (n.getName() == BaseView::MAKE_COIN_GET_POPUP || n.getName() == BaseView::MAKE_COIN_GET_POPUP_B)
                shown << n.bodyOr<QString>(QString());
        QCOMPARE(shown, popups);
        // The aim save follows whatever the coins, and the next wave after it.
        QCOMPARE(f.sent(AIM_SET, "AimCntCd"), QStringLiteral("19"));
        QCOMPARE(f.sent(AIM_SET, "AimMaxCd"), QStringLiteral("50"));
        QCOMPARE(f.notes->count(ZelCMD::STUDY_STAND_WAVE), 1);
    }

    // Nothing was kept with keepPoint and no next step was asked for, yet the point save goes out
    // once with an empty group.
    void aWaveWithoutPointsStillSavesThem() {
        StudyFixture f(HEARD);
        f.service.reply(UPLOAD, uploadReply("1", "424242"));
        f.proxy->save(*card(1, DeckType::DECK2));
        f.proxy->sendUp(NextStep::NONE);
        f.run();
        f.run();
        QCOMPARE(f.requestsTo(POINT), 1);
        QCOMPARE(f.sent(POINT, "PointInfoIdxGrp"), QString());
    }

    // Saving two cards lowers the aim from 10 to 8 at once. The refusal gives the two back,
    // because the answers stay buffered and are taken off again once confirmed; without that, the
    // retry would leave the aim at 6 instead of 8.
    void aRefusedUploadKeepsItsAnswersForTheNextOne() {
        StudyFixture f(HEARD);
        ZelCtrl::gi().setCurrentAim(10);
        f.service.reply(UPLOAD, uploadReply("0", "424242"));
        f.proxy->save(*card(1, DeckType::DECK2));
        f.proxy->save(*card(2, DeckType::DECK2));
        QCOMPARE(ZelCtrl::gi().currentAim(), 8);
        f.proxy->sendUp(NextStep::STAND_WAVE);
        f.run();
        QCOMPARE(f.proxy->saveLength(), 2);
        QCOMPARE(ZelCtrl::gi().currentAim(), 10);
        QCOMPARE(f.notes->count(StudyView::FAIL_SEND_DATA), 1);
        QCOMPARE(f.notes->count(BaseView::REMOVE_LOADING), 1);
        QCOMPARE(f.notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>()->afterCode, PopupData::GO_MAIN);
        QCOMPARE(f.requestsTo(POINT), 0);
        QCOMPARE(f.notes->count(ZelCMD::STUDY_STAND_WAVE), 0);

        // Leaving the study sends them again, whatever wave was last; confirmed, the aim falls.
        f.service.reply(UPLOAD, uploadReply("1", "424242"));
        // A review wave is chosen on purpose: dispose() does not send fresh answers under it, but
        // refused ones go up all the same.
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
        f.proxy->dispose();
        f.run();
        QCOMPARE(f.sent(UPLOAD, "LessonItemIdxGrp"), QStringLiteral("1,2"));
        QCOMPARE(f.proxy->saveLength(), 0);
        QCOMPARE(ZelCtrl::gi().currentAim(), 8);
    }

    // The wave upload of a study that has been left is still saved with its points and aim, but no
    // next wave follows in whatever screen came after.
    void anUploadAnsweredAfterTheStudyWasLeftStartsNoWave_data() {
        // Points and aim are saved together or not at all, so one column serves for both counts.
        QTest::addColumn<QString>("retMsg");
        QTest::addColumn<int>("pointSaves");
        QTest::newRow("saved") << QStringLiteral("1") << 1;
        QTest::newRow("refused") << QStringLiteral("0") << 0;
    }
    void anUploadAnsweredAfterTheStudyWasLeftStartsNoWave() {
        QFETCH(QString, retMsg);
        QFETCH(int, pointSaves);
        StudyFixture f(HEARD);
        f.service.reply(UPLOAD, uploadReply(retMsg, "424242"));
        f.service.reply(POINT, pointReply("0", "0", "0", "0"));
        f.proxy->save(*card(1, DeckType::DECK2));
        f.proxy->sendUp(NextStep::STAND_WAVE);
        // Removed straight after sendUp, before any run, so the upload is still unanswered when
        // the proxy goes.
        mvc::Facade::instance().removeProxy(StudyProxy::NAME);
        // Runs more often than the chain has links, so a next wave that came late would still be
        // counted.
        for (int i = 0; i < 6; ++i) f.run();
        QCOMPARE(f.requestsTo(POINT), pointSaves);
        QCOMPARE(f.requestsTo(AIM_SET), pointSaves);
        QCOMPARE(f.notes->count(ZelCMD::STUDY_STAND_WAVE), 0);
        // GO_MAIN is the popup of a refused upload inside a study. Once the study has been left,
        // sending the user to the main screen from elsewhere would be wrong, so no noted popup may
        // carry it.
        for (const auto& n : f.notes->notes)
            if (n.getName() == BaseView::POPUP_OPEN) QVERIFY(n.bodyAs<PopupData>()->afterCode != PopupData::GO_MAIN);
    }

    // A wave end queued behind a long-term upload already in flight: nothing of it is left to send,
    // and the wave still goes on, or is released from the overlay when the upload is refused.
    void aWaveEndQueuedBehindAnUploadIsNotLost_data() {
        QTest::addColumn<QString>("retMsg");
        QTest::addColumn<int>("standWaves");
        QTest::addColumn<int>("overlaysReleased");
        QTest::newRow("saved") << QStringLiteral("1") << 1 << 0;
        QTest::newRow("refused") << QStringLiteral("0") << 0 << 1;
    }
    // The delay keeps the first upload on its way while the second sendUp is called. That second
    // call finds no new answers, so it posts nothing, but its step has to be remembered until the
    // first reply. The run of 6000 leaves room for the upload, the point save and the aim save at
    // 1000 each.
    void aWaveEndQueuedBehindAnUploadIsNotLost() {
        QFETCH(QString, retMsg);
        QFETCH(int, standWaves);
        QFETCH(int, overlaysReleased);
        StudyFixture f(HEARD);
        f.service.reply(UPLOAD, uploadReply(retMsg, "424242"));
        f.service.reply(POINT, pointReply("0", "0", "0", "0"));
        f.service.transport->setDelay(1000);
        f.proxy->save(*card(1, DeckType::DECK2));
        f.proxy->sendUp(NextStep::NONE);
        f.proxy->sendUp(NextStep::STAND_WAVE);
        f.run(6000);
        QCOMPARE(f.requestsTo(UPLOAD), 1);
        QCOMPARE(f.notes->count(ZelCMD::STUDY_STAND_WAVE), standWaves);
        QCOMPARE(f.notes->count(BaseView::REMOVE_LOADING), overlaysReleased);
    }

    // The wave type at the moment of the call decides. Under WAVE_REVIEW dispose() sends nothing
    // but leaves the answer in the buffer, which is why the second dispose(), under WAVE_STUDY,
    // still has something to upload.
    void leavingAReviewWaveDropsItsPasses() {
        StudyFixture f(HEARD);
        f.proxy->save(*card(1, DeckType::DECK2));
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
        f.proxy->dispose();
        f.run();
        QCOMPARE(f.requestsTo(UPLOAD), 0);
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_STUDY;
        f.service.reply(UPLOAD, uploadReply("1", "424242"));
        f.proxy->dispose();
        f.run();
        QCOMPARE(f.requestsTo(UPLOAD), 1);
    }

    // The study's teardown is the proxy's removal: what a study wave left buffered goes up then,
    // and its reply is still saved.
    void removingTheProxySendsUpWhatIsBuffered() {
        StudyFixture f(HEARD);
        f.service.reply(UPLOAD, uploadReply("1", "424242"));
        f.service.reply(POINT, pointReply("0", "0", "0", "0"));
        // Has to be set before the removal, since what goes up on leaving depends on the wave
        // type.
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_STUDY;
        f.proxy->save(*card(1, DeckType::DECK2));
        mvc::Facade::instance().removeProxy(StudyProxy::NAME);
        f.run();
        QCOMPARE(f.requestsTo(UPLOAD), 1);
        QCOMPARE(f.sent(UPLOAD, "LessonItemIdxGrp"), QStringLiteral("1"));
        QCOMPARE(f.proxy->saveLength(), 0);
        QCOMPARE(f.notes->count(ZelCMD::STUDY_STAND_WAVE), 0);
    }

    // Long-term answers go up every few cards and when the long-term decks run low; one upload at
    // a time, and what is answered while it is on its way goes with the next.
    void longTermAnswersGoUpInBundlesWithoutLossOrRepeat() {
        // The second argument of save() marks a long-term answer. The ten cards in deckL1 keep the
        // decks from running low at the start, so the first upload can come only from the count:
        // four answers send nothing and the fifth does.
        StudyFixture f(HEARD);
        ZelCtrl& ctrl = ZelCtrl::gi();
        for (uint i = 0; i < 10; ++i) ctrl.deckL1->append(card(900 + i, DeckType::DECKL1));
        f.service.reply(UPLOAD, uploadReply("1", "424242"));
        f.service.reply(POINT, pointReply("0", "0", "0", "0"));
        f.service.transport->setDelay(1000);
        for (uint i = 1; i <= 4; ++i) f.proxy->save(*card(i, DeckType::DECKL2), true);
        QCOMPARE(f.requestsTo(UPLOAD), 0);
        QVERIFY(!f.proxy->isUploading());
        f.proxy->save(*card(5, DeckType::DECKL2), true); // the fifth starts the upload
        QVERIFY(f.proxy->isUploading());
        f.proxy->save(*card(6, DeckType::DECKL2), true);
        f.proxy->save(*card(1, DeckType::DECKL3), true); // answered again after it was sent
        ctrl.deckL1->clear();                            // the long-term decks ran low
        f.proxy->save(*card(7, DeckType::DECKL2), true);
        // Card 7 arrives with the decks low, which would start an upload by itself, but the first
        // is still unanswered, so nothing more may go out yet.
        QCOMPARE(uploadsOf(f), QStringList{"1,2,3,4,5"});
        f.run(3000);
        // Card 1 goes up a second time because it was answered again, now as L3, after its first
        // state had been sent. The reply to the first upload must therefore clear only what that
        // upload carried, or the newer answer would be lost.
        QCOMPARE(uploadsOf(f), (QStringList{"1,2,3,4,5", "1,6,7"}));
        QCOMPARE(f.sent(UPLOAD, "DeckTypeGrp"), QStringLiteral("L3,L2,L2"));
        QCOMPARE(f.proxy->saveLength(), 0);
    }
};

// Runs without a GUI application. The moc output is included below because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_StudyUpload)
#include "tst_StudyUpload.moc"
