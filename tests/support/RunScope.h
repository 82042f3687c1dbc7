#pragma once

#include "app/ZelConst.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UrlList.h"
#include "app/control/ScreenTable.h"
#include "app/control/ShellViewTable.h"
#include "app/control/StageInputKeyControl.h"
#include "app/control/TemplateTable.h"
#include "app/model/DBProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/study/StudyMobile.h"
#include "korvane7/consts/Settings.h"
#include "korvane7/firebase/FirebaseUploader.h"
#include "korvane7/net/DataStation.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/system/Log.h"
#include "korvane7/system/Random.h"
#include "mvc/Facade.h"
#include "runtime/services/Browser.h"
#include "runtime/services/FileDownloader.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/HttpClientFileDownloader.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/InstallerHandOver.h"
#include "runtime/services/RecordingBrowser.h"
#include "runtime/services/RecordingInstallerHandOver.h"
#include "runtime/services/SoundBackend.h"
#include "runtime/services/StorageFolder.h"
#include "support/ManualClockScope.h"
#include "support/TempStorage.h"

#include <memory>
#include <random>

namespace zeltest {

// One run of the app for a test: everything global is fresh while the scope lives and fresh again
// after it, so nothing of one test case reaches the next (a pending request's reply, a registered
// mediator, a hook, a flag of the run's state).
//
// While it lives: a manual clock (clock()); an empty facade; the app's run state, constants, popup
// texts and singletons new; the screen and shell-view tables back to their compiled-in rows; requests pending in the request layer dropped;
// an in-process HTTP client that answers nothing until routed (http()); downloads through it; a
// browser that only records (browser()); an installer hand-over that starts and ends nothing, only
// records (installer()); a temporary storage folder; a cloud poster that never answers; a seeded random source (seededRandom()); the log's desktop console back to its default. Fixtures may install their own services on top; the scope clears them at its end.
// Declare it before everything else of a fixture, so it is destroyed last.
class RunScope {
public:
    explicit RunScope(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0))) : m_clock(std::move(start)) {
        resetGlobals();
        m_http = std::make_shared<rt::InProcessHttpTransport>();
        rt::HttpClient::setInstance(m_http);
        rt::FileDownloader::setInstance(std::make_shared<rt::HttpClientFileDownloader>());
        m_browser = std::make_shared<rt::RecordingBrowser>();
        rt::Browser::setInstance(m_browser);
        m_installer = std::make_shared<rt::RecordingInstallerHandOver>();
        rt::InstallerHandOver::setInstance(m_installer);
        rt::StorageFolder::setRoot(m_storage.path());
        korvane7::FirebaseUploader::setPoster([](const QString&, const QByteArray&, std::function<void(bool)>) {});
    }
    ~RunScope() {
        resetGlobals();
        rt::HttpClient::setInstance({});
        rt::FileDownloader::setInstance({});
        rt::Browser::setInstance({});
        rt::InstallerHandOver::setInstance({});
        rt::SoundBackend::setInstance({});
        rt::StorageFolder::setRoot({});
        korvane7::FirebaseUploader::setPoster({});
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    rt::ManualClock& clock() { return m_clock.clock(); }
    ManualClockScope& clockScope() { return m_clock; }
    // Moves the run's time on by `ms` (timers and frames due meanwhile run).
    void advance(qint64 ms) { m_clock.clock().advance(ms); }
    const std::shared_ptr<rt::InProcessHttpTransport>& http() const { return m_http; }
    rt::RecordingBrowser& browser() { return *m_browser; }
    rt::RecordingInstallerHandOver& installer() { return *m_installer; }
    const TempStorage& storage() const { return m_storage; }

    // Drops every registration, pending request and piece of global state of a run. The clock and
    // the services stay as they are.
    static void resetGlobals() {
        korvane7::DataSubway::dropAll();
        korvane7::DataStation::gi().getData();
        mvc::Facade::reset();
        zel::ZelCtrl::resetForTests();
        zel::ZelConst::resetForTests();
        zel::PopupMsg::resetForTests();
        zel::AnswerMaker::resetInstance();
        zel::WaveSounds::resetInstance();
        zel::FlowServices::reset();
        zel::StageInputKeyControl::resetInstance();
        zel::SoundEffect::resetCacheForTests();
        zel::ScreenTable::resetForTests();
        zel::ShellViewTable::resetForTests();
        zel::TemplateTable::resetForTests();
        zel::StudyMobile::resetStepMakers();
        zel::CommunityValue::resetForTests();
        zel::DBProxy::setDatabaseFactory({});
        zel::UrlList::setBase(QString::fromUtf8(korvane7::Settings::SERVICE_BASE));
        zel::UrlList::setSite(QString::fromUtf8(korvane7::Settings::SITE));
        korvane7::DataSubway::setFailureHook({});
        korvane7::DataSubway::setOverlayNotifications(QStringLiteral("BaseView_MAKE_LOADING"),
                                                      QStringLiteral("BaseView_REMOVE_LOADING"));
        korvane7::Random::setSource(seededRandom());
        korvane7::Log::setDesktopConsole(false);
    }

    // The run's random draws: the same sequence from every fresh run, so that what the app leaves to
    // chance (how far the item sync gets before its bar is full, a loading mark's first frame) is the
    // same each time a test runs.
    static korvane7::Random::Source seededRandom() {
        auto engine = std::make_shared<std::mt19937_64>(20260105);
        return [engine] { return std::generate_canonical<double, 53>(*engine); };
    }

private:
    ManualClockScope m_clock;
    TempStorage m_storage;
    std::shared_ptr<rt::InProcessHttpTransport> m_http;
    std::shared_ptr<rt::RecordingBrowser> m_browser;
    std::shared_ptr<rt::RecordingInstallerHandOver> m_installer;
};

} // namespace zeltest
