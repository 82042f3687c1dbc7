#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/StudyView.h"
#include "app/consts/UrlList.h"
#include "app/consts/ZelCMD.h"
#include "app/control/AppTables.h"
#include "app/control/InitCommand.h"
#include "app/model/StudyProxy.h"
#include "app/model/SystemProxy.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/StudyRequestData.h"
#include "app/view/study/Card.h"
#include "app/view/study/StudyMediator.h"
#include "app/view/study/StudyMobile.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/net/DataStation.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/net/Variable.h"
#include "standin/StandinService.h"
#include "support/NoteRecorder.h"
#include "support/StandinAppFixture.h"
#include "support/TemplateDouble.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateDouble;

namespace {

constexpr qint64 DEVICE_CODE = 424242;
constexpr int AIM_CHOICE = 50;

// The daily aim screen's part, until it is built: it takes the first aim offered.
class AimChoiceDouble : public StudyStepScreen {
public:
    AimChoiceDouble() {
        rt::Clock::instance().setTimeout(300, [this] { choose(); }, this);
    }
    void choose() {
        if (!parent()) return;
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isNeedSetAim = false;
        ctrl.setTodayAim(ctrl.todayAim() + AIM_CHOICE);
        ctrl.fromWhere = QStringLiteral("SetAim");
        korvane7::CustomEvent event(StudyView::CUSTOM_EVENT,
                                    korvane7::CustomEventData(StudyView::EVENT_SET_AIM_OK, QString::number(AIM_CHOICE)));
        dispatchEvent(event);
    }
};

} // namespace

// The real study screen against the stand-in in-process: the study mediator, its view and the card
// host deal every card of a wave to the template double, which answers through the template base;
// the engine books each answer once and the wave reaches the service. Leaving mid-slide and
// mid-upload loses nothing and leaves nothing on the stage.
class tst_StudyScreenEndToEnd : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    std::shared_ptr<zeltest::NoteRecorder> m_notes;

    void run(qint64 ms) { m_app.clock().advance(ms); }
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 10 * 60 * 1000) {
        for (qint64 t = 0; t < limitMs; t += 50) {
            if (done()) return true;
            run(50);
        }
        return done();
    }
    static std::shared_ptr<StudyMobile> studyView() {
        auto mediator = mvc::Facade::instance().retrieveMediatorAs<StudyMediator>(StudyMediator::NAME);
        return mediator ? std::dynamic_pointer_cast<StudyMobile>(mediator->study()) : nullptr;
    }

    void startAppAndLogIn() {
        ZelFacade& facade = ZelFacade::gi();
        facade.registerCommand<InitCommand>(ZelCMD::INIT);
        facade.sendNotification(ZelCMD::INIT);
        m_notes = zeltest::NoteRecorder::install({ZelCMD::STUDY_CHECK_ANSWER, ZelCMD::STUDY_SAVE_WAVE, ZelCMD::STUDY_KEEP_POINT,
                                                 StudyView::MAKE_CARD, ZelCMD::START_FRONT});
        QVERIFY(runUntil([] { return mvc::Facade::instance().hasMediator(QStringLiteral("UserMediator")); }, 60000));
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.appCode = DEVICE_CODE;
        ctrl.memId = QStringLiteral("demo");
        korvane7::Variable variables;
        variables.setValue(QStringLiteral("MemberId"), QStringLiteral("demo"));
        variables.setValue(QStringLiteral("MemberPw"), QStringLiteral("demo1234"));
        variables.setValue(QStringLiteral("AppCode"), DEVICE_CODE);
        variables.setValue(QStringLiteral("AppType"), QStringLiteral("a"));
        variables.setValue(QStringLiteral("Ver"), ctrl.version);
        bool loggedIn = false;
        korvane7::DataSubway::startSubway(UrlList::LOGIN, variables, [&loggedIn] {
            const auto row = korvane7::JsonReader::parse(korvane7::DataStation::gi().getData())[QStringLiteral("LoginCertify")][0];
            ZelCtrl::gi().memIdx = row[QStringLiteral("MemIdx")].asInt64();
            if (auto system = mvc::Facade::instance().retrieveProxyAs<SystemProxy>(SystemProxy::NAME)) system->requesPointTable();
            loggedIn = true;
        });
        QVERIFY(runUntil([&loggedIn] { return loggedIn && korvane7::DataSubway::activeCount() == 0; }, 10000));
    }
    void startStudy() {
        StudyMobile::setStepMaker(StudyMobile::Step::SetAim, [] { return std::make_shared<AimChoiceDouble>(); });
        ZelFacade::gi().sendNotification(ZelCMD::START_STUDY, StudyRequestData().setDefaultStudy(QStringLiteral("1001")));
        QVERIFY(studyView());
    }
    standin::Store::Rows storedCards(qint64 memIdx) {
        return m_app.service().store()
            .select(QStringLiteral("SELECT * FROM member_cards WHERE member_idx = ?"), {memIdx})
            .value_or(standin::Store::Rows{});
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_app.setUp());
        AppTables::resetForTests();
        StudyMobile::resetStepMakers();
        AnswerMaker::resetInstance();
        WaveSounds::resetInstance();
        TemplateDouble::resetRules();
        TemplateDouble::installOnEveryType();
        startAppAndLogIn();
    }
    void cleanup() {
        m_notes.reset();
        mvc::Facade::reset();
        AppTables::resetForTests();
        StudyMobile::resetStepMakers();
        TemplateDouble::resetRules();
        AnswerMaker::resetInstance();
        FlowServices::reset();
        WaveSounds::resetInstance();
        m_app.tearDown();
    }

    void aWholeWaveIsAskedOnScreenAndReachesTheService() {
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        // Right for every word but one in four, which is starred.
        TemplateDouble::rule = [](const WordCardData& card) {
            return card.wIdx % 4 == 3 ? TemplateDouble::Answer::Star : TemplateDouble::Answer::Right;
        };
        startStudy();
        QVERIFY(runUntil([this] { return m_notes->count(ZelCMD::STUDY_SAVE_WAVE) > 0; }));
        QVERIFY(runUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000));

        const int cards = m_notes->count(StudyView::MAKE_CARD);
        QVERIFY(cards > 0);
        QCOMPARE(int(TemplateDouble::made().size()), cards);
        // One check per card shown, whatever the double pressed.
        QCOMPARE(m_notes->count(ZelCMD::STUDY_CHECK_ANSWER), cards);
        QVERIFY(m_notes->count(ZelCMD::STUDY_KEEP_POINT) > 0);
        for (const auto& made : TemplateDouble::made()) {
            auto tmpl = made.lock();
            QVERIFY(!tmpl || tmpl->isDisposed() || tmpl == TemplateDouble::last());
        }
        // The wave's answers were stored by the service.
        QVERIFY(storedCards(memIdx).size() >= cards - 1);
        QVERIFY(!storedCards(memIdx).isEmpty());
    }

    void leavingMidSlideOrMidUploadLosesNothing_data() {
        QTest::addColumn<bool>("midUpload");
        QTest::newRow("a card sliding out") << false;
        QTest::newRow("the wave's upload in flight") << true;
    }
    void leavingMidSlideOrMidUploadLosesNothing() {
        QFETCH(bool, midUpload);
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        TemplateDouble::rule = [](const WordCardData&) { return TemplateDouble::Answer::Right; };
        startStudy();
        if (midUpload) {
            // The wave's upload takes its time on the network.
            m_app.transport().transport()->delayNext(2000, 1, QStringLiteral("/Api/MemberLessonSaveV2.aspx"));
            QVERIFY(runUntil([this] { return m_notes->count(ZelCMD::STUDY_SAVE_WAVE) > 0; }));
            QVERIFY(korvane7::DataSubway::activeCount() > 0);
        } else {
            QVERIFY(runUntil([] {
                auto view = studyView();
                return view && view->card() && view->card()->isMovingX();
            }));
        }
        auto view = studyView();
        auto card = view->card();
        ZelFacade::gi().sendNotification(ZelCMD::REMOVE_MVC, ContentsType::FRONT);
        QVERIFY(!studyView());
        QVERIFY(view->isDisposed());
        QVERIFY(!view->parent());
        if (card) QVERIFY(card->isDisposed());
        QVERIFY(runUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 60000));
        run(5000);
        // What was answered reached the service (the teardown uploads what the wave still held).
        QVERIFY(!storedCards(memIdx).isEmpty());
        const int checks = m_notes->count(ZelCMD::STUDY_CHECK_ANSWER);
        run(60000);
        QCOMPARE(m_notes->count(ZelCMD::STUDY_CHECK_ANSWER), checks);
    }
};

QTEST_MAIN(tst_StudyScreenEndToEnd)
#include "tst_StudyScreenEndToEnd.moc"
