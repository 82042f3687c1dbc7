#include "app/Zel.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/PopupData.h"
#include "app/consts/UrlList.h"
#include "app/consts/ZelCMD.h"
#include "app/control/InitCommand.h"
#include "app/control/ScreenTable.h"
#include "app/control/StartStudyCommand.h"
#include "app/model/StudyProxy.h"
#include "app/model/SystemProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/StudyRequestData.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/net/DataStation.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/net/Variable.h"
#include "standin/RepeatGuard.h"
#include "standin/Sessions.h"
#include "standin/StandinService.h"
#include "support/ScriptedStudyScreen.h"
#include "support/SeededStandinStore.h"
#include "support/StandinAppFixture.h"
#include "support/StandinTransport.h"

#include <QSet>
#include <QtTest>
#include <deque>

using namespace zel;
using zeltest::ScriptedStudyScreen;
using Answer = ScriptedStudyScreen::Answer;

namespace {

constexpr qint64 DEVICE_CODE = 424242;
constexpr int TRANSFER_TIMEOUT_MS = 15000; // the app's time-out of one attempt

// The shell's side of a study: the overlay count, the popups, and the main menu a popup leads to.
class ShellDouble : public mvc::Mediator {
public:
    ShellDouble() : Mediator(QStringLiteral("ShellDouble")) {}
    QStringList listNotificationInterests() const override {
        return {BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, BaseView::POPUP_OPEN, ZelCMD::START_FRONT, ZelCMD::START_USER};
    }
    void handleNotification(const mvc::Notification& n) override {
        const QString& name = n.getName();
        if (name == BaseView::MAKE_LOADING) ++loading;
        else if (name == BaseView::REMOVE_LOADING) loading = std::max(0, loading - 1);
        else if (name == ZelCMD::START_FRONT) ++mainMenus;
        else if (name == ZelCMD::START_USER) ++loginScreens;
        else if (const auto* popup = n.bodyAs<PopupData>()) {
            popups.append(popup->popupMsg);
            afterCodes.append(popup->afterCode);
            if (popup->afterCode == PopupData::GO_MAIN)
                rt::Clock::instance().setTimeout(10, [] {
                    mvc::Facade::instance().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
                }, this);
        }
    }
    int loading = 0;
    int mainMenus = 0;
    int loginScreens = 0;
    QStringList popups;
    QList<uint> afterCodes;
};

Answer mixedRule(const WordCardData& card, int times) {
    if (times > 0) return Answer::Right;
    switch (card.wIdx % 5) {
    case 2: return Answer::Wrong;
    case 4: return Answer::Star;
    default: return Answer::Right;
    }
}

// What a flaky network and a service that dies do to one request.
enum class Fault {
    None,
    LostAfterWrite,    // the service applies it; the reply never arrives
    LateBeforeRepeat,  // the app times out; the service applies it before the app's repeat arrives
    LateAfterRepeat,   // the app times out; the service applies it after the repeat was answered
    RestartAfterWrite, // the service applies it and dies before replying; a new one starts on its store
    RestartBefore,     // the service was restarted since the last request (a restart between waves)
};

// The stand-in behind a flaky network, in-process on the manual clock: every request of the app
// goes to the current service through the faults planned for its page; a restart replaces the
// service with a new one on the same data folder (what it kept in its store is all that is left).
class FlakyService : public rt::Trackable {
public:
    explicit FlakyService(zeltest::StandinAppFixture& app) : m_app(app), m_dataDir(app.service().dataDir()) {
        start();
        m_app.transport().transport()->setFallback([this](const rt::HttpRequest& request) { return handle(request); });
    }

    // Faults for the next requests of a page (by file name), in order; then None.
    void plan(const QString& page, const QList<Fault>& faults) {
        const bool wasEmpty = m_plans[page].empty();
        for (Fault fault : faults) m_plans[page].push_back(fault);
        if (wasEmpty) armDelay(page);
    }
    void restart() {
        m_service.reset();
        start();
        ++restarts;
    }
    // As an app that sends no request ids: shows what the faults do without them.
    bool withoutRequestIds = false;
    int faultsInjected = 0;
    int restarts = 0;

private:
    static QString pathOf(const QString& page) { return QUrl(UrlList::BASE_API + page).path(); }
    static bool isLate(Fault fault) { return fault == Fault::LateBeforeRepeat || fault == Fault::LateAfterRepeat; }

    // A late reply comes at the app's time-out. Requests of one page go one at a time, so a delay
    // armed now is taken by the page's next request.
    void armDelay(const QString& page) {
        const auto& plan = m_plans[page];
        if (!plan.empty() && isLate(plan.front()))
            m_app.transport().transport()->delayNext(TRANSFER_TIMEOUT_MS, 1, pathOf(page));
    }

    void start() {
        m_service = std::make_unique<standin::StandinService>();
        standin::StandinService::Options options;
        options.dataDir = m_dataDir;
        options.makeSounds = false;
        options.passwordIterations = 10;
        QVERIFY(zeltest::SeededStandinStore::open(*m_service, options));
    }

    standin::ServiceReply apply(const standin::ServiceRequest& request) {
        const standin::ServiceReply reply = m_service->handle(request);
        zeltest::StandinTransport::keepCookies(reply.setCookies, m_cookies);
        return reply;
    }

    rt::HttpResponse handle(const rt::HttpRequest& request) {
        if (!request.url.startsWith(UrlList::BASE))
            return rt::HttpResponse::failure(rt::HttpResponse::Outcome::NetworkFailure, QStringLiteral("no service there"));
        standin::ServiceRequest serviceRequest = zeltest::StandinTransport::toServiceRequest(request, m_cookies);
        if (withoutRequestIds) serviceRequest.variables.remove(standin::RepeatGuard::VARIABLE);
        const QString page = QUrl(request.url).fileName();
        auto& plan = m_plans[page];
        const Fault fault = plan.empty() ? Fault::None : plan.front();
        if (!plan.empty()) plan.pop_front();
        armDelay(page);
        if (fault != Fault::None) ++faultsInjected;
        const auto lost = rt::HttpResponse::failure(rt::HttpResponse::Outcome::NetworkFailure, QStringLiteral("no reply"));
        switch (fault) {
        case Fault::None:
            break;
        case Fault::LostAfterWrite:
            apply(serviceRequest);
            return lost;
        case Fault::RestartAfterWrite:
            apply(serviceRequest);
            restart();
            return lost;
        case Fault::RestartBefore:
            restart();
            break;
        case Fault::LateBeforeRepeat:
        case Fault::LateAfterRepeat: {
            // The app's time-out has passed: it repeats the request 3 s later; this one is still
            // on its way and reaches the service before or after the repeat.
            const int at = fault == Fault::LateBeforeRepeat ? 1000 : 5000;
            rt::Clock::instance().setTimeout(at, [this, serviceRequest] { apply(serviceRequest); }, this);
            return lost;
        }
        }
        const standin::ServiceReply reply = apply(serviceRequest);
        return rt::HttpResponse::reply(reply.status, reply.body);
    }

    zeltest::StandinAppFixture& m_app;
    QString m_dataDir;
    std::unique_ptr<standin::StandinService> m_service;
    QHash<QString, QString> m_cookies;
    QHash<QString, std::deque<Fault>> m_plans;
};

// What reached the service of one study, against what the member did.
struct Figures {
    int answers = 0;          // answers given on the device
    int lostAnswers = 0;      // answers of words whose stored log holds fewer
    int doubledAnswers = 0;   // and more
    int pointSaves = 0;       // point saves the device made
    int lostPointSaves = 0;
    int doubledPointSaves = 0;
    int faults = 0;
    int restarts = 0;
    Figures& operator+=(const Figures& o) {
        answers += o.answers; lostAnswers += o.lostAnswers; doubledAnswers += o.doubledAnswers;
        pointSaves += o.pointSaves; lostPointSaves += o.lostPointSaves; doubledPointSaves += o.doubledPointSaves;
        faults += o.faults; restarts += o.restarts;
        return *this;
    }
    QString text() const {
        return QStringLiteral("%1 answers (%2 lost, %3 doubled), %4 point saves (%5 lost, %6 doubled), %7 faults injected, %8 restarts")
            .arg(answers).arg(lostAnswers).arg(doubledAnswers).arg(pointSaves).arg(lostPointSaves).arg(doubledPointSaves)
            .arg(faults).arg(restarts);
    }
};

} // namespace

// Whole studies against a stand-in that loses replies after applying them, answers after the app's
// time-out, and restarts in the middle: every answer and every point save is stored exactly once.
class tst_StudyFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::StandinAppFixture> m_app;
    std::unique_ptr<FlakyService> m_service;
    std::shared_ptr<ShellDouble> m_shell;
    std::shared_ptr<ScriptedStudyScreen> m_screen;

    void run(qint64 ms) { m_app->clock().advance(ms); }
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 45 * 60 * 1000) {
        for (qint64 t = 0; t < limitMs; t += 100) {
            if (done()) return true;
            run(100);
        }
        return done();
    }

    bool setUp() {
        m_app = std::make_unique<zeltest::StandinAppFixture>();
        if (!m_app->setUp()) return false;
        AnswerMaker::resetInstance();
        WaveSounds::resetInstance();
        m_service = std::make_unique<FlakyService>(*m_app);
        Zel::installRequestHooks();
        ZelFacade& facade = ZelFacade::gi();
        facade.registerCommand<InitCommand>(ZelCMD::INIT);
        facade.sendNotification(ZelCMD::INIT);
        m_shell = std::make_shared<ShellDouble>();
        facade.registerMediator(m_shell);
        if (!facade.hasCommand(ZelCMD::START_STUDY)) facade.registerCommand<StartStudyCommand>(ZelCMD::START_STUDY);
        // The start-up runs to the login screen (the item images' files are written on Qt's loop).
        for (int i = 0; i < 200 && m_shell->loginScreens == 0; ++i) {
            QCoreApplication::processEvents();
            run(100);
        }
        return m_shell->loginScreens > 0;
    }
    void tearDown() {
        ScreenTable::resetForTests();
        AnswerMaker::resetInstance();
        mvc::Facade::reset();
        FlowServices::reset();
        WaveSounds::resetInstance();
        korvane7::DataSubway::setSessionExpiredHook({});
        korvane7::DataSubway::setFailureHook({});
        m_screen.reset();
        m_shell.reset();
        if (m_app) {
            run(0);
            m_service.reset();
            m_app->tearDown();
        }
        m_app.reset();
    }

    bool logIn() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.appCode = DEVICE_CODE;
        ctrl.memId = QStringLiteral("demo");
        korvane7::Variable variables;
        variables.setValue(QStringLiteral("MemberId"), QStringLiteral("demo"));
        variables.setValue(QStringLiteral("MemberPw"), QStringLiteral("demo1234"));
        variables.setValue(QStringLiteral("AppCode"), DEVICE_CODE);
        variables.setValue(QStringLiteral("AppType"), QStringLiteral("a"));
        variables.setValue(QStringLiteral("Ver"), ctrl.version);
        korvane7::DataSubway::startSubway(UrlList::LOGIN, variables, [] {
            const auto row = korvane7::JsonReader::parse(korvane7::DataStation::gi().getData())[QStringLiteral("LoginCertify")][0];
            ZelCtrl::gi().memIdx = row[QStringLiteral("MemIdx")].asInt64();
            if (auto system = mvc::Facade::instance().retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) system->requesPointTable();
        });
        return runUntil([this] { return m_shell->mainMenus > 0; }, 10000);
    }

    void showScreen() {
        m_screen = ScriptedStudyScreen::make(mixedRule);
        m_screen->continueAfterAimPopup = true;
        ScreenTable::replaceMediator(ContentsType::STUDY, QStringLiteral("StudyMediator"), [this] { return m_screen; });
    }

    // Studies lesson 1001 to its end and leaves for the main menu (the teardown's upload included).
    bool studyToTheEnd() {
        showScreen();
        ZelFacade::gi().sendNotification(ZelCMD::START_STUDY, StudyRequestData().setDefaultStudy(QStringLiteral("1001")));
        if (!runUntil([this] { return !m_screen->ended.isEmpty(); })) return false;
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
        return runUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 120000);
    }

    standin::Store& store() { return m_app->service().store(); }

    // Compares what the service stored with what the device did.
    Figures figures() {
        Figures f;
        const auto cards = store().select(QStringLiteral("SELECT word_idx, log FROM member_cards WHERE member_idx = 1001"));
        QHash<uint, int> stored;
        for (const auto& row : cards.value_or(standin::Store::Rows{}))
            stored.insert(row.value(QStringLiteral("word_idx")).toUInt(), (row.value(QStringLiteral("log")).toString().count(QLatin1Char('i')) - 1) / 2);
        QSet<uint> words(stored.keyBegin(), stored.keyEnd());
        for (auto it = m_screen->timesAnswered.cbegin(); it != m_screen->timesAnswered.cend(); ++it) words.insert(it.key());
        for (uint word : words) {
            const int given = m_screen->timesAnswered.value(word);
            const int kept = stored.value(word);
            f.answers += given;
            f.lostAnswers += std::max(0, given - kept);
            f.doubledAnswers += std::max(0, kept - given);
        }
        // Point saves: each request of the device (its id) once in the store.
        QSet<QString> saves;
        for (const rt::HttpRequest& request : m_app->transport().transport()->sent()) {
            if (QUrl(request.url).fileName() != QLatin1String("MemberPointSave.aspx")) continue;
            for (const auto& [name, value] : request.variables)
                if (name == korvane7::DataSubway::REQUEST_ID) saves.insert(value);
        }
        f.pointSaves = static_cast<int>(saves.size());
        const int rows = store().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM point_saves WHERE member_idx = 1001"))
                             ->value(QStringLiteral("n")).toInt();
        f.lostPointSaves = std::max(0, f.pointSaves - rows);
        f.doubledPointSaves = std::max(0, rows - f.pointSaves);
        f.faults = m_service->faultsInjected;
        f.restarts = m_service->restarts;
        return f;
    }

    // One study with a fault on every upload and point save, the kinds in turn from `shift`.
    Figures faultyStudy(int shift, bool withoutIds) {
        if (!setUp()) return {};
        m_service->withoutRequestIds = withoutIds;
        Figures result;
        if (logIn()) {
            const QList<Fault> kinds = {Fault::LostAfterWrite, Fault::LateBeforeRepeat, Fault::LateAfterRepeat,
                                        Fault::RestartAfterWrite, Fault::RestartBefore};
            QList<Fault> uploads, points;
            for (int i = 0; i < 40; ++i) {
                uploads << kinds.at((shift + i) % kinds.size()) << Fault::None; // the repeat goes through
                points << kinds.at((shift + 2 + i) % kinds.size()) << Fault::None;
            }
            m_service->plan(QStringLiteral("MemberLessonSaveV2.aspx"), uploads);
            m_service->plan(QStringLiteral("MemberPointSave.aspx"), points);
            if (studyToTheEnd()) result = figures();
            else qWarning("study %d did not end", shift);
        }
        tearDown();
        return result;
    }

private Q_SLOTS:
    void cleanup() { tearDown(); }

    // Each fault alone, on the wave upload and on the point save: nothing lost, nothing doubled.
    void aRepeatAfterALostReplyIsAppliedOnce_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("fault");
        const QList<std::pair<const char*, Fault>> faults = {{"reply lost after the write", Fault::LostAfterWrite},
                                                             {"reply after the time-out, applied before the repeat", Fault::LateBeforeRepeat},
                                                             {"reply after the time-out, applied after the repeat", Fault::LateAfterRepeat},
                                                             {"service restarted after the write", Fault::RestartAfterWrite},
                                                             {"service restarted between two waves", Fault::RestartBefore}};
        for (const char* page : {"MemberLessonSaveV2.aspx", "MemberPointSave.aspx"})
            for (const auto& [name, fault] : faults)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(page), QLatin1String(name))))
                    << QString::fromLatin1(page) << static_cast<int>(fault);
    }
    void aRepeatAfterALostReplyIsAppliedOnce() {
        QFETCH(QString, page);
        QFETCH(int, fault);
        QVERIFY(setUp());
        QVERIFY(logIn());
        // The second of its kind: a wave has already gone through.
        m_service->plan(page, {Fault::None, static_cast<Fault>(fault), Fault::None, static_cast<Fault>(fault)});
        QVERIFY(studyToTheEnd());
        QCOMPARE(m_screen->ended, QStringLiteral("finish"));
        const Figures f = figures();
        QVERIFY2(f.faults >= 1, qPrintable(f.text()));
        QCOMPARE(f.lostAnswers, 0);
        QCOMPARE(f.doubledAnswers, 0);
        QCOMPARE(f.lostPointSaves, 0);
        QCOMPARE(f.doubledPointSaves, 0);
        QCOMPARE(m_shell->loading, 0);
        QVERIFY2(!m_screen->steps.contains(QStringLiteral("failSend")), qPrintable(m_shell->popups.join(" | ")));
    }

    // A session that expired on the service: the device keeps its answers and asks for a new login.
    void anExpiredSessionAsksForANewLoginAndKeepsTheAnswers() {
        QVERIFY(setUp());
        QVERIFY(logIn());
        showScreen();
        ZelFacade::gi().sendNotification(ZelCMD::START_STUDY, StudyRequestData().setDefaultStudy(QStringLiteral("1001")));
        QVERIFY2(runUntil([this] { return m_screen->answers >= 2; }, 60000), qPrintable(m_shell->popups.join(" | ") + " steps " + m_screen->steps.join(",")));
        const int storedBefore = static_cast<int>(store().select(QStringLiteral("SELECT * FROM member_cards WHERE member_idx = 1001"))->size());
        m_app->clock().setDateTime(m_app->clock().currentDateTime().addDays(standin::Sessions::EXPIRY_DAYS + 1));
        QVERIFY(runUntil([this] { return m_shell->popups.contains(Zel::SESSION_EXPIRED); }));
        QCOMPARE(m_shell->afterCodes.at(m_shell->popups.lastIndexOf(Zel::SESSION_EXPIRED)), PopupData::LOG_OVERLAP);
        auto study = ZelFacade::gi().retrieveProxyAs<StudyProxy>(StudyProxy::NAME);
        QVERIFY(study);
        QVERIFY(study->saveLength() > 0); // nothing sent since is lost: it waits for the next upload
        QCOMPARE(static_cast<int>(store().select(QStringLiteral("SELECT * FROM member_cards WHERE member_idx = 1001"))->size()), storedBefore);
    }

    // The measured run: 20 studies with a fault on every upload and point save. The same run
    // without request ids shows what the faults do to a service that cannot tell a repeat.
    void twentyFaultyStudiesLoseAndDoubleNothing() {
        Figures withIds;
        Figures withoutIds;
        for (int study = 0; study < 20; ++study) {
            withIds += faultyStudy(study, false);
            withoutIds += faultyStudy(study, true);
        }
        qInfo().noquote() << "20 studies with request ids:   " << withIds.text();
        qInfo().noquote() << "20 studies without request ids:" << withoutIds.text();
        QVERIFY(withIds.answers > 20 * 20);
        QCOMPARE(withIds.lostAnswers, 0);
        QCOMPARE(withIds.doubledAnswers, 0);
        QCOMPARE(withIds.lostPointSaves, 0);
        QCOMPARE(withIds.doubledPointSaves, 0);
        QVERIFY(withoutIds.doubledAnswers > 0); // the faults do bite
        QVERIFY(withoutIds.doubledPointSaves > 0);
    }
};

QTEST_GUILESS_MAIN(tst_StudyFaults)
#include "tst_StudyFaults.moc"
