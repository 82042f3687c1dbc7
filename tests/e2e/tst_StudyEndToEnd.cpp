#include "app/ZelConst.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/consts/ZelCMD.h"
#include "app/control/InitCommand.h"
#include "app/control/ScreenTable.h"
#include "app/control/StartStudyCommand.h"
#include "app/model/StudyProxy.h"
#include "app/model/SystemProxy.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/StudyRequestData.h"
#include "support/ScriptedStudyScreen.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/net/DataStation.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/net/Variable.h"
#include "standin/StandinService.h"
#include "support/StandinAppFixture.h"
#include "support/StandinTransport.h"

#include <QtTest>

using namespace zel;
using zeltest::ScriptedStudyScreen;
using Answer = ScriptedStudyScreen::Answer;

namespace {

constexpr qint64 DEVICE_CODE = 424242;

// The shell's side of a study: the loading overlay's count, the popups and coin popups shown, and
// the main menu a popup's GO_MAIN leads to (the screen switch tears the study down).
class ShellDouble : public mvc::Mediator {
public:
    ShellDouble() : Mediator(QStringLiteral("ShellDouble")) {}
    QStringList listNotificationInterests() const override {
        return {BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, BaseView::POPUP_OPEN, BaseView::MAKE_COIN_GET_POPUP,
                BaseView::MAKE_COIN_GET_POPUP_B, ZelCMD::START_FRONT};
    }
    void handleNotification(const mvc::Notification& n) override {
        const QString& name = n.getName();
        if (name == BaseView::MAKE_LOADING) ++loading;
        else if (name == BaseView::REMOVE_LOADING) loading = std::max(0, loading - 1);
        else if (name == BaseView::MAKE_COIN_GET_POPUP) coinsShown += n.bodyOr<QString>(QString()).toInt();
        else if (name == BaseView::MAKE_COIN_GET_POPUP_B) coinsShown += n.bodyOr<QString>(QString()).section('_', 0, 0).toInt();
        else if (name == ZelCMD::START_FRONT) ++mainMenus;
        else if (const auto* popup = n.bodyAs<PopupData>()) {
            popups.append(popup->popupMsg);
            if (popup->afterCode == PopupData::GO_MAIN)
                rt::Clock::instance().setTimeout(10, [] {
                    mvc::Facade::instance().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
                }, this);
        }
    }
    int loading = 0;
    int coinsShown = 0;
    int mainMenus = 0;
    QStringList popups;
};

// A word's first answer is wrong for one word in five and a star for another; every later answer
// is right, so that the study moves on to its end.
Answer mixedRule(const WordCardData& card, int times) {
    if (times > 0) return Answer::Right;
    switch (card.wIdx % 5) {
    case 2: return Answer::Wrong;
    case 4: return Answer::Star;
    default: return Answer::Right;
    }
}

} // namespace

// Whole studies run headless against the stand-in in-process: a member logs in, a scripted screen
// answers every card dealt until the study ends, and what the service stored is compared with the
// engine's own cards.
class tst_StudyEndToEnd : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    std::shared_ptr<ShellDouble> m_shell;
    std::shared_ptr<ScriptedStudyScreen> m_screen;

    void run(qint64 ms) { m_app.clock().advance(ms); }
    // Moves time on in small steps until `done` holds (or the limit passes).
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 45 * 60 * 1000) {
        for (qint64 t = 0; t < limitMs; t += 100) {
            if (done()) return true;
            run(100);
        }
        return done();
    }

    void startApp() {
        ZelFacade& facade = ZelFacade::gi();
        facade.registerCommand<InitCommand>(ZelCMD::INIT);
        facade.sendNotification(ZelCMD::INIT);
        m_shell = std::make_shared<ShellDouble>();
        facade.registerMediator(m_shell);
        if (!facade.hasCommand(ZelCMD::START_STUDY)) facade.registerCommand<StartStudyCommand>(ZelCMD::START_STUDY);
        // The start-up runs to the login screen, which clears the session it opens on.
        QVERIFY(runUntil([] { return mvc::Facade::instance().hasMediator(QStringLiteral("UserMediator")); }, 60000));
    }

    // The login page's request, then the session's post-login chain up to the main menu.
    void logIn(const QString& id, const QString& password) {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.appCode = DEVICE_CODE;
        ctrl.memId = id;
        korvane7::Variable variables;
        variables.setValue(QStringLiteral("MemberId"), id);
        variables.setValue(QStringLiteral("MemberPw"), password);
        variables.setValue(QStringLiteral("AppCode"), DEVICE_CODE);
        variables.setValue(QStringLiteral("AppType"), QStringLiteral("a"));
        variables.setValue(QStringLiteral("Ver"), ctrl.version);
        korvane7::DataSubway::startSubway(UrlList::LOGIN, variables, [] {
            const auto row = korvane7::JsonReader::parse(korvane7::DataStation::gi().getData())[QStringLiteral("LoginCertify")][0];
            ZelCtrl::gi().memIdx = row[QStringLiteral("MemIdx")].asInt64();
            if (auto system = mvc::Facade::instance().retrieveProxyAs<SystemProxy>(SystemProxy::NAME))
                system->requesPointTable();
        });
        QVERIFY(runUntil([this] { return m_shell->mainMenus > 0; }, 10000));
    }

    void startStudy(const StudyRequestData& request) {
        ZelFacade::gi().sendNotification(ZelCMD::START_STUDY, request);
    }

    // Leaves the study for the main menu: the teardown uploads what is still buffered.
    void leaveStudy() {
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
        QVERIFY(runUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000));
    }

    standin::Store::Rows storedCards(qint64 memIdx) {
        return m_app.service().store()
            .select(QStringLiteral("SELECT * FROM member_cards WHERE member_idx = ? ORDER BY word_idx"), {memIdx})
            .value_or(standin::Store::Rows{});
    }
    QVariant memberValue(qint64 memIdx, const QString& column) {
        const auto rows = m_app.service().store().select(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM members WHERE idx = ?"), {memIdx});
        return rows && !rows->isEmpty() ? rows->first().value(column) : QVariant();
    }

    // Every card the engine answered is stored as the engine holds it.
    // A long-term review pass is not uploaded (`isLongTerm`): such a card's marks and time stay as
    // its wrong answer left them on the service.
    void compareStoredWithEngine(qint64 memIdx, bool isLongTerm) {
        const auto rows = storedCards(memIdx);
        QHash<uint, standin::Store::Row> byWord;
        for (const auto& row : rows) byWord.insert(row.value(QStringLiteral("word_idx")).toUInt(), row);
        QVERIFY(!m_screen->answered.isEmpty());
        for (auto it = m_screen->answered.cbegin(); it != m_screen->answered.cend(); ++it) {
            const WordCardData& card = *it.value();
            QVERIFY2(byWord.contains(it.key()), qPrintable(QString::number(it.key())));
            const auto& row = byWord[it.key()];
            const QString word = QString::number(card.wIdx);
            QCOMPARE(row.value(QStringLiteral("deck")).toString() + word, card.deck + word);
            QCOMPARE(row.value(QStringLiteral("deck_pre")).toString() + word, card.prevDeck + word);
            QCOMPARE(row.value(QStringLiteral("correct_amt")).toUInt(), card.cntCorrect);
            QCOMPARE(row.value(QStringLiteral("wrong_amt")).toUInt(), card.cntWrong);
            QCOMPARE(row.value(QStringLiteral("combo_info")).toString(), card.getComboInfo());
            if (isLongTerm && m_screen->reviewedLast.contains(card.wIdx)) continue;
            QCOMPARE(row.value(QStringLiteral("sub_info")).toString() + word, card.getSubInfo().left(6) + word);
            QCOMPARE(row.value(QStringLiteral("last_dt")).toString(), QString::number(static_cast<qint64>(card.lastTest)));
            // The device's long-term log entries are its own; the service keeps its log from the results.
            if (!isLongTerm) QCOMPARE(row.value(QStringLiteral("log")).toString() + word, card.log + word);
        }
    }

    // Points: the member's total grew by exactly the points of the reasons the screen kept; coins:
    // by exactly the coins the popups announced, and the device counts the same.
    void comparePointsAndCoins(qint64 memIdx, double pointsBefore, int coinsBefore, int keptPoints) {
        QCOMPARE(memberValue(memIdx, QStringLiteral("point")).toDouble(), pointsBefore + keptPoints);
        QCOMPARE(memberValue(memIdx, QStringLiteral("coin")).toInt(), coinsBefore + m_shell->coinsShown);
        QCOMPARE(ZelCtrl::gi().coin(), coinsBefore + m_shell->coinsShown);
    }

    int keptPointsOf(const QStringList& codes) const {
        int sum = 0;
        for (const QString& code : codes) sum += ZelCtrl::gi().pointData.getPointValue(code).toInt();
        return sum;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_app.setUp());
        AnswerMaker::resetInstance();
        WaveSounds::resetInstance();
        startApp();
    }
    void cleanup() {
        ScreenTable::resetForTests();
        AnswerMaker::resetInstance();
        mvc::Facade::reset();
        FlowServices::reset();
        WaveSounds::resetInstance();
        m_screen.reset();
        m_shell.reset();
        m_app.tearDown();
    }

    void aLessonIsStudiedToItsEnd() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        QCOMPARE(memIdx, qint64(1001));
        const double pointsBefore = memberValue(memIdx, QStringLiteral("point")).toDouble();
        const int coinsBefore = ZelCtrl::gi().coin();

        QStringList kept;
        m_screen = ScriptedStudyScreen::make(mixedRule);
        m_screen->continueAfterAimPopup = true;
        ScreenTable::replaceMediator(ContentsType::STUDY, QStringLiteral("StudyMediator"), [this] { return m_screen; });
        startStudy(StudyRequestData().setDefaultStudy(QStringLiteral("1001")));
        QVERIFY(runUntil([this] { return !m_screen->ended.isEmpty(); }));
        QCOMPARE(m_screen->ended, QStringLiteral("finish"));
        QVERIFY(m_screen->reviewWaves > 0);
        QVERIFY(m_screen->steps.contains(QStringLiteral("aim")));
        QCOMPARE(m_shell->loading, 0);
        QVERIFY(!m_screen->steps.contains(QStringLiteral("failSend")));
        leaveStudy();

        // Every word of the lesson is stored, and stored as the engine left it.
        QCOMPARE(storedCards(memIdx).size(), 20);
        QCOMPARE(m_screen->answered.size(), 20);
        compareStoredWithEngine(memIdx, false);
        for (const auto& row : storedCards(memIdx)) QCOMPARE(row.value(QStringLiteral("deck")).toString(), QStringLiteral("L1"));
        const auto codes = m_app.service().store().select(QStringLiteral("SELECT codes FROM point_saves WHERE member_idx = ?"), {memIdx});
        QVERIFY(codes);
        for (const auto& row : *codes) kept += row.value(QStringLiteral("codes")).toString().split(',', Qt::SkipEmptyParts);
        QVERIFY(!kept.isEmpty());
        comparePointsAndCoins(memIdx, pointsBefore, coinsBefore, keptPointsOf(kept));
        // Each answer reached the service once: the day's study amount counts them all.
        int studied = 0;
        for (int n : m_screen->timesAnswered) studied += n;
        const auto day = m_app.service().store().select(QStringLiteral("SELECT study_amt, review_amt FROM member_days WHERE member_idx = ?"), {memIdx});
        QVERIFY(day && !day->isEmpty());
        QCOMPARE(day->first().value(QStringLiteral("study_amt")).toInt() + day->first().value(QStringLiteral("review_amt")).toInt(),
                 studied);
    }

    void aLongTermStudyOfAllLessonsRunsToItsStop() {
        // Four of the learner's cards wait in L2 (due), so the linked bundles are met as well.
        const QString old = m_app.clock().currentDateTime().addDays(-3).toString(QStringLiteral("yyyyMMddHHmmss"));
        QVERIFY(m_app.service().store().exec(QStringLiteral("UPDATE member_cards SET deck = 'L2', last_dt = ? WHERE member_idx = 1002"
                                                       " AND word_idx IN (100101, 100102, 100103, 100104)"),
                                        {old}));
        logIn(QStringLiteral("learner"), QStringLiteral("learner1234"));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        QCOMPARE(memIdx, qint64(1002));
        const double pointsBefore = memberValue(memIdx, QStringLiteral("point")).toDouble();
        const int coinsBefore = ZelCtrl::gi().coin();

        m_screen = ScriptedStudyScreen::make(mixedRule);
        m_screen->continueAfterAimPopup = true;
        ScreenTable::replaceMediator(ContentsType::STUDY, QStringLiteral("StudyMediator"), [this] { return m_screen; });
        startStudy(StudyRequestData().setMasterStudy());
        QVERIFY(runUntil([this] { return !m_screen->ended.isEmpty(); }));
        QCOMPARE(m_screen->ended, QStringLiteral("stop"));
        QVERIFY(ZelCtrl::gi().isSL);
        QCOMPARE(ZelCtrl::gi().studyType, 0u);
        QVERIFY(m_screen->bundles > 0);
        QVERIFY(m_screen->templates.contains(QStringLiteral("REVIEW")));
        leaveStudy();

        QCOMPARE(storedCards(memIdx).size(), 20);
        QCOMPARE(m_screen->answered.size(), 12);
        compareStoredWithEngine(memIdx, true);
        const auto codes = m_app.service().store().select(QStringLiteral("SELECT codes FROM point_saves WHERE member_idx = ?"), {memIdx});
        QStringList kept;
        for (const auto& row : *codes) kept += row.value(QStringLiteral("codes")).toString().split(',', Qt::SkipEmptyParts);
        comparePointsAndCoins(memIdx, pointsBefore, coinsBefore, keptPointsOf(kept));
    }

    void aLoginOnAnotherDeviceStopsTheUploads() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        m_screen = ScriptedStudyScreen::make(mixedRule);
        ScreenTable::replaceMediator(ContentsType::STUDY, QStringLiteral("StudyMediator"), [this] { return m_screen; });
        startStudy(StudyRequestData().setDefaultStudy(QStringLiteral("1001")));
        QVERIFY(runUntil([this] { return m_screen->answers >= 2; }));
        // The member logs in elsewhere while the first wave is under way.
        korvane7::Variable variables;
        variables.setValue(QStringLiteral("MemberId"), QStringLiteral("demo"));
        variables.setValue(QStringLiteral("MemberPw"), QStringLiteral("demo1234"));
        variables.setValue(QStringLiteral("AppCode"), 515151);
        korvane7::DataSubway::startSubway(UrlList::LOGIN, variables, [] { korvane7::DataStation::gi().getData(); });
        QVERIFY(runUntil([this] { return !m_shell->popups.isEmpty(); }));
        QCOMPARE(m_shell->popups, QStringList{PopupMsg::gi().getMsg(PopupMsg::LOG_OVERLAP)});
        QCOMPARE(ZelFacade::gi().retrieveProxyAs<StudyProxy>(StudyProxy::NAME)->saveLength(), 0);
        // The answers of this device were not applied, and the error board heard of it.
        QVERIFY(storedCards(memIdx).isEmpty());
        const auto reports = m_app.service().store().select(QStringLiteral("SELECT content FROM board_posts WHERE board_idx = 7"));
        QVERIFY(reports && !reports->isEmpty());
        QVERIFY(reports->last().value(QStringLiteral("content")).toString().startsWith(QStringLiteral("APPCODEserver__515151client")));
    }

    void aFailingServiceLosesAndDoublesNothing() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        // The upload page fails twice on the network, later refuses one upload outright.
        int uploads = 0;
        standin::StandinService& service = m_app.service();
        zeltest::StandinTransport& transport = m_app.transport();
        transport.transport()->route(QStringLiteral("/Api/MemberLessonSaveV2.aspx"), [&](const rt::HttpRequest& request) {
            if (++uploads == 3)
                return rt::HttpResponse::reply(200, R"({"MemberLessonSave":[{"RET_MSG":"0","AppCode":""}]})");
            const auto reply = service.handle(zeltest::StandinTransport::toServiceRequest(request, transport.cookies()));
            return rt::HttpResponse::reply(reply.status, reply.body);
        });
        transport.transport()->failNext(2, QStringLiteral("/Api/MemberLessonSaveV2.aspx"));

        m_screen = ScriptedStudyScreen::make(mixedRule);
        m_screen->continueAfterAimPopup = true;
        ScreenTable::replaceMediator(ContentsType::STUDY, QStringLiteral("StudyMediator"), [this] { return m_screen; });
        startStudy(StudyRequestData().setDefaultStudy(QStringLiteral("1001")));
        // The refusal sends the member to the main menu; the teardown sends the kept answers again.
        QVERIFY(runUntil([this] { return m_shell->popups.contains(StudyProxy::SAVE_FAILED); }));
        QVERIFY(runUntil([this] { return !ZelFacade::gi().hasProxy(StudyProxy::NAME) && korvane7::DataSubway::activeCount() == 0; }));
        QCOMPARE(m_shell->loading, 0);
        const int answeredBefore = m_screen->answers;
        QVERIFY(answeredBefore > 0);

        // The member comes back and studies the lesson to its end.
        startStudy(StudyRequestData().setDefaultStudy(QStringLiteral("1001")));
        QVERIFY(runUntil([this] { return !m_screen->ended.isEmpty(); }));
        QCOMPARE(m_screen->ended, QStringLiteral("finish"));
        leaveStudy();

        QCOMPARE(storedCards(memIdx).size(), 20);
        compareStoredWithEngine(memIdx, false);
        // Nothing doubled: every stored log holds exactly one result and one deck per answer.
        for (const auto& row : storedCards(memIdx)) {
            const uint word = row.value(QStringLiteral("word_idx")).toUInt();
            const int entries = row.value(QStringLiteral("log")).toString().count(QLatin1Char('i'));
            QCOMPARE(QString::number(word) + ':' + QString::number(entries),
                     QString::number(word) + ':' + QString::number(1 + 2 * m_screen->timesAnswered.value(word)));
        }
    }
};

QTEST_GUILESS_MAIN(tst_StudyEndToEnd)
#include "tst_StudyEndToEnd.moc"
