/*
 * Launches the app document on a stage and follows it through three records: the requests kept by
 * the transport, the notes heard by a recorder and the lines of the log. startApp() does what
 * happens at once, and answers and timers come only as run() moves the test clock, so a test can
 * look at the state in between. Changes to the service's data or its failures have to be set
 * before startApp(), and a log capture sees only what follows its creation. The facade and ZelCtrl
 * are reached as shared instances, which is why cleanup() resets the facade after each test.
 */
#include "app/ZelConst.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/StudyView.h"
#include "app/consts/UrlList.h"
#include "app/consts/ZelCMD.h"
#include "app/control/StageInputKeyControl.h"
#include "app/model/DBProxy.h"
#include "app/model/ShopProxy.h"
#include "app/model/SystemProxy.h"
#include "app/model/vo/CommonRequestData.h"
#include "support/NoteRecorder.h"
#include "korvane7/net/DataStation.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/system/LogCapture.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/services/QtSqlDatabase.h"
#include "support/StandinAppFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;

namespace {
// Serves both as the list the recorder is installed for and as the filter of sentNotes(). A note
// missing here stays unseen by both, and adding one can change the exact lists compared below.
const QStringList STARTUP_NOTES{ZelCMD::INTRO,      ZelCMD::INTRO_SHOP, ShopCMD::INIT_ITEM, ZelCMD::INTRO_OK,
                                BaseView::INTRO_OFF, ZelCMD::START_USER, BaseView::POPUP_OPEN,
                                ZelCMD::REFRESH_USER_INFO, ZelCMD::START_FRONT};
} // namespace

// The real app's start against the stand-in, in-process: document, registrations, the service's
// tables, the version check, the local database, then the hand-over to the item sync.
class tst_Startup : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    // Shared so that a test can put the stage of a HeadlessStage in place of the plain one made by
    // init().
    std::shared_ptr<rt::Stage> m_stage;
    std::shared_ptr<ZelMobileMain> m_document;
    std::shared_ptr<NoteRecorder> m_notes;

    // The pages asked, with the code group where there is one.
    QStringList pagesAsked() const {
        // Keeps the order of sending and drops the rest of the URL: a CommonCode.aspx request with
        // Cd = C23 becomes "CommonCode.aspx:C23". Failed attempts count too, which the retry test
        // relies on.
        QStringList out;
        for (const rt::HttpRequest& request : m_app.transport().transport()->sent()) {
            QString page = QUrl(request.url).fileName();
            for (const auto& [name, value] : request.variables)
                if (name == QLatin1String("Cd")) page += QLatin1Char(':') + value;
            out.append(page);
        }
        return out;
    }

    void startApp() {
        m_document = std::make_shared<ZelMobileMain>();
        m_stage->addChild(m_document);
        // Called for its effect alone: the facade has to exist before the recorder is installed.
        ZelFacade::gi();
        // Installed before start(), or the notes sent during the start would be missed.
        m_notes = NoteRecorder::install(STARTUP_NOTES);
        m_document->start();
    }

    // Moves the test clock, not real time. The default is enough for a short chain of requests and
    // answers; the tests that need the item sync finished pass 20000.
    void run(qint64 ms = 50) { m_app.clock().advance(ms); }

    // The notifications sent, in the order they were sent (the log writes each before delivery;
    // mediators hear nested ones first).
    static QStringList sentNotes(const korvane7::LogCapture& log) {
        QStringList out;
        // A notification's line starts with '^'. The name is what follows, trimmed, and names
        // outside STARTUP_NOTES are skipped.
        for (const QString& line : log.lines())
            if (line.startsWith(QLatin1Char('^'))) {
                const QString name = line.mid(1).trimmed();
                if (STARTUP_NOTES.contains(name)) out.append(name);
            }
        return out;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_app.setUp());
        m_stage = std::make_shared<rt::Stage>();
    }
    // Takes things down from the users to what they use: recorder, facade, document, stage, and
    // last the fixture with the clock and service that the app ran on.
    void cleanup() {
        m_notes.reset();
        mvc::Facade::reset();
        m_document.reset();
        m_stage.reset();
        m_app.tearDown();
    }

    // Works in two halves: what start() has done with the clock still standing, then the result
    // after the clock has moved through the sync.
    void theStartUpRunsThroughTheItemSyncToTheLogin() {
        // Has to come before startApp(), because the order of notes is read from this log from the
        // first one on.
        korvane7::LogCapture log;
        startApp();
        QCOMPARE(ZelCtrl::gi().appWid, 750.0);
        QCOMPARE(ZelCtrl::gi().appHei, 1334.0);
        QVERIFY(ZelCtrl::gi().isMobile);
        // INIT registered the run's parts and sent exactly one request, the popup texts.
        mvc::Facade& facade = ZelFacade::gi();
        // Compares the first three names only, in order of registration, so proxies added after
        // them do not matter. The command list below is cut at 15 in the same way.
        QCOMPARE(facade.proxyNames().mid(0, 3), (QStringList{SystemProxy::NAME, DBProxy::NAME, ShopProxy::NAME}));
        QCOMPARE(facade.commandNames().mid(0, 15), (QStringList{ZelCMD::INIT, ZelCMD::INTRO, ZelCMD::INTRO_SHOP,
                                                                ZelCMD::INTRO_OK, ZelCMD::COMMON_REQUEST, ZelCMD::START_FRONT,
                                                                ZelCMD::START_USER, ZelCMD::START_LIBRARY, ZelCMD::START_COMMUNITY, ZelCMD::START_STUDY,
                                                                ZelCMD::START_MYPAGE,
                                                                ZelCMD::START_STUDYINFO, ZelCMD::START_RANK,
                                                                ZelCMD::REMOVE_MVC, ShopCMD::INIT_ITEM}));
        QVERIFY(facade.hasMediator(QStringLiteral("BaseMediator")));
        QCOMPARE(m_app.transport().transport()->sent().size(), 1);

        // Up to here the clock has not moved, so the single request is still unanswered. The
        // remaining requests follow as the answers arrive.
        run(20000);
        // Only the first six are fixed. What the item sync fetches after EmblemInfo.aspx is left
        // out of the comparison.
        QCOMPARE(pagesAsked().mid(0, 6), (QStringList{"CommonCode.aspx:C23", "CommonCode.aspx:C25", "CommonCode.aspx:C30",
                                                      "CommonCode.aspx:C24", "AppVersionCheck.aspx", "EmblemInfo.aspx"}));
        QStringList order = sentNotes(log);
        // Popup notes are taken out of the order here; the recorder's count below checks them
        // separately.
        order.removeAll(BaseView::POPUP_OPEN);
        QCOMPARE(order, (QStringList{ZelCMD::INTRO, ZelCMD::INTRO_SHOP, ShopCMD::INIT_ITEM, ZelCMD::INTRO_OK,
                                     BaseView::INTRO_OFF, ZelCMD::START_USER}));
        QCOMPARE(m_notes->count(BaseView::POPUP_OPEN), 0);
        QVERIFY(!m_notes->last(ShopCMD::INIT_ITEM).hasBody());
        QVERIFY(!PopupMsg::gi().getMsg(PopupMsg::PLZ_UPDATE).isEmpty());
        // Nobody has logged in on this fresh storage, so there is no last login id to offer.
        QCOMPARE(ZelCtrl::gi().lastLoginId, QString());
        // Every notification is logged once, before delivery.
        QCOMPARE(log.linesWith(ZelCMD::INTRO_SHOP).size(), 1);
        // The intro is gone; the local database holds the service's item list.
        QVERIFY(!m_document->logoMc->parent());
        // A second connection, opened by relative path, so the rows are read from the database
        // file and not from the app's own objects.
        rt::QtSqlDatabase db;
        QVERIFY(db.open(QStringLiteral("DB/Zelvarin.db")).ok);
        QVERIFY(!db.exec(QStringLiteral("SELECT * FROM ZelShopItemV815")).rows.isEmpty());
    }

    void theIntroLogoIsDrawnUntilTheIntroEnds() {
        // Drawing needs the symbols loaded. The tests that look only at notes, requests and state
        // do without them.
        rt::SymbolLibrary::instance().loadAll();
        rt::HeadlessStage host;
        // Replaces the stage from init() before startApp() adds the document, since only the host
        // can render. The host is a local and goes before cleanup(), while m_stage still holds its
        // stage.
        m_stage = host.stagePtr();
        startApp();
        const QImage intro = host.render();
        QCOMPARE(intro.pixelColor(20, 20), QColor(QStringLiteral("#4A7BF7")));
        // x = 375 is the middle of the 750 wide app, a point where the logo is white; (20, 20)
        // lies beside it on the background. After the intro the same point must have another
        // colour.
        QCOMPARE(intro.pixelColor(375, 500), QColor(Qt::white));
        run(20000);
        // The login page stands where the logo was.
        QVERIFY(host.render().pixelColor(375, 500) != QColor(Qt::white));
    }

    // After dispose() the facade still knows INIT but no longer what INIT had registered, as one
    // command, one proxy and one mediator show.
    void disposingTheDocumentTearsTheRunDown() {
        startApp();
        run();
        m_document->dispose();
        mvc::Facade& facade = ZelFacade::gi();
        QVERIFY(facade.hasCommand(ZelCMD::INIT));
        QVERIFY(!facade.hasCommand(ZelCMD::INTRO));
        QVERIFY(!facade.hasProxy(SystemProxy::NAME));
        QVERIFY(!facade.hasMediator(QStringLiteral("BaseMediator")));
    }

    // The version is raised before the start because the start-up asks for it only once it runs.
    // The run must then stop at the version check, before any step that follows it.
    void aNewerServiceStopsOnTheUpdatePopup() {
        QVERIFY(m_app.service().store().exec(QStringLiteral("UPDATE app_versions SET version = ?"), {QStringLiteral("2.2.0.0")}));
        startApp();
        run();
        // The popup is the only note recorded: INTRO was not sent, so nothing after it has begun.
        QCOMPARE(m_notes->names, QStringList{BaseView::POPUP_OPEN});
        const auto* popup = m_notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        QVERIFY(popup);
        QCOMPARE(popup->afterCode, PopupData::APPLICATION_UPDATE);
        QCOMPARE(popup->popupMsg, PopupMsg::gi().getMsg(PopupMsg::PLZ_UPDATE));
        QCOMPARE(ZelCtrl::gi().version, QStringLiteral("2.2.0.0"));
        // The local database is made after the version check, so a missing file proves that the
        // run stopped in time. The logo below is still in place for the same reason.
        QVERIFY(!QFile::exists(m_app.storage().file(QStringLiteral("DB/Zelvarin.db"))));
        QVERIFY(m_document->logoMc->parent());
    }

    void aFailingServiceIsAskedAgainUntilItAnswers() {
        korvane7::LogCapture log;
        // Makes the first two requests fail. The same page is asked again each time, so C23
        // appears 3 times: two failures and the answered one.
        m_app.transport().transport()->failNext(2);
        startApp();
        // Too short for a retry, so no note may have gone out. The 7000 further on leave room for
        // both retries and the requests after them.
        run(10);
        QCOMPARE(sentNotes(log), QStringList{});
        run(7000);
        QCOMPARE(sentNotes(log).mid(0, 3), (QStringList{ZelCMD::INTRO, ZelCMD::INTRO_SHOP, ShopCMD::INIT_ITEM}));
        QCOMPARE(pagesAsked().count(QStringLiteral("CommonCode.aspx:C23")), 3);
    }

    void theTimersOfTheStudyClockAreNotLogged() {
        startApp();
        // Created after startApp() so that it holds only the lines of the three notes sent below.
        korvane7::LogCapture log;
        ZelFacade::gi().sendNotification(StudyView::TIMER_START);
        ZelFacade::gi().sendNotification(StudyView::TIMER_STOP);
        // The counterpart to the timers: its one log line shows that the capture works. With NONE
        // it sends no request, so the count of sent requests stays at 1.
        ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST, CommonRequestData(CommonRequestData::NONE));
        QVERIFY(log.linesWith(StudyView::TIMER_START).isEmpty());
        QVERIFY(log.linesWith(StudyView::TIMER_STOP).isEmpty());
        QCOMPARE(log.linesWith(ZelCMD::COMMON_REQUEST).size(), 1);
        QCOMPARE(m_app.transport().transport()->sent().size(), 1); // only the start-up's first request
    }

    void thePostLoginChainFillsTheSessionFromAMember() {
        startApp();
        run(20000);
        // Log the demo member in through the service, as the login screen would.
        korvane7::Variable login;
        login.setValue(QStringLiteral("MemberId"), QStringLiteral("demo"));
        login.setValue(QStringLiteral("MemberPw"), QStringLiteral("demo1234"));
        login.setValue(QStringLiteral("AppCode"), QStringLiteral("123456"));
        QString memIdx;
        // The callback writes to memIdx by reference, so it has to run while this function is
        // active; run() below sees to that. It reads the reply from the shared DataStation at
        // once, before another answer can replace it.
        korvane7::DataSubway::startSubway(UrlList::LOGIN, login, [&memIdx] {
            const QJsonObject reply = QJsonDocument::fromJson(korvane7::DataStation::gi().getData().toUtf8()).object();
            // A reply without LoginCertify or with an empty list gives an undefined value and so
            // an empty string, which the check after run() catches.
            memIdx = reply.value(QStringLiteral("LoginCertify")).toArray().at(0).toObject().value(QStringLiteral("MemIdx")).toString();
        }, korvane7::DataSubway::Method::Post);
        run();
        QVERIFY(!memIdx.isEmpty());

        ZelCtrl& ctrl = ZelCtrl::gi();
        // The session needs the member's idx before the chain starts, because no login screen has
        // set it here.
        ctrl.memIdx = memIdx.toLongLong();
        // Notes and pages of the start-up are set aside, the notes by clearing and the pages by
        // their count, so the comparisons below see only the chain.
        m_notes->clear();
        const qsizetype asked = pagesAsked().size();
        // Only the first request is made by hand; the later pages and both notes follow from its
        // answer.
        ZelFacade::gi().retrieveProxyAs<SystemProxy>(SystemProxy::NAME)->requesPointTable();
        run();
        // The menu the chain ends on opens the notes box for the member's new notes. Its avatar may
        // fetch the pictures of worn items that the item sync left for later (the sync ends early when
        // its bar is full by chance): those are files, not pages of the chain.
        QCOMPARE(pagesAsked().mid(asked).filter(QStringLiteral(".aspx")), (QStringList{"PointPolicy.aspx", "MemberSettingView.aspx", "MemberInfo.aspx",
                                                   "MemberLessonItem.aspx", "MemberNoteList.aspx"}));
        // START_FRONT comes last: the menu opens only after the member's data has been refreshed.
        QCOMPARE(m_notes->names, (QStringList{ZelCMD::REFRESH_USER_INFO, ZelCMD::START_FRONT}));
        QCOMPARE(ctrl.memId, QStringLiteral("demo"));
        QVERIFY(!ctrl.nickName.isEmpty());
        QVERIFY(ctrl.levelNo >= 1);
        QVERIFY(ctrl.waveGap == 3 || ctrl.waveGap == 5 || ctrl.waveGap == 6);
        QVERIFY(!ctrl.pointData.getPointValue(QStringLiteral("1")).isEmpty());
        QVERIFY(!ctrl.todayStudyTime.isEmpty());
    }
};

QTEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
