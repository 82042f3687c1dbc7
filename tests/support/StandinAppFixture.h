#pragma once

#include "app/ZelConst.h"
#include "app/ZelCtrl.h"
#include "app/consts/PopupMsg.h"
#include "mvc/Facade.h"
#include "runtime/services/FileDownloader.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/HttpClientFileDownloader.h"
#include "runtime/services/StorageFolder.h"
#include "standin/StandinService.h"
#include "support/ManualClockScope.h"
#include "support/StandinTransport.h"
#include "support/TempStorage.h"

#include <QTemporaryDir>
#include <memory>

namespace zeltest {

// The whole app against the stand-in, in-process, for end-to-end tests: a manual clock, a temporary
// storage folder, a fresh stand-in service answering through the in-process transport (item images
// too), and the app's global state reset. setUp() in init(), tearDown() last in cleanup(), after the
// test has let go of its own views and facade.
class StandinAppFixture {
public:
    // False when the stand-in could not open its data folder.
    bool setUp() {
        m_clock = std::make_unique<ManualClockScope>();
        m_storage = std::make_unique<TempStorage>();
        rt::StorageFolder::setRoot(m_storage->path());
        m_serviceDir = std::make_unique<QTemporaryDir>();
        m_service = std::make_unique<standin::StandinService>();
        standin::StandinService::Options options;
        options.dataDir = m_serviceDir->path();
        options.makeSounds = false;
        options.passwordIterations = 10;
        if (!m_service->open(options)) return false;
        m_transport = std::make_unique<StandinTransport>(*m_service);
        m_transport->install();
        m_previousDownloader = rt::FileDownloader::sharedInstance();
        rt::FileDownloader::setInstance(std::make_shared<rt::HttpClientFileDownloader>());
        mvc::Facade::reset();
        zel::ZelCtrl::resetForTests();
        zel::ZelConst::resetForTests();
        zel::PopupMsg::resetForTests();
        return true;
    }

    // Drops the app's registrations, then everything setUp() installed, in reverse order.
    void tearDown() {
        mvc::Facade::reset();
        rt::FileDownloader::setInstance(std::move(m_previousDownloader));
        rt::HttpClient::setInstance({});
        m_transport.reset();
        m_service.reset();
        m_serviceDir.reset();
        rt::StorageFolder::setRoot({});
        m_storage.reset();
        m_clock.reset();
    }

    rt::ManualClock& clock() { return m_clock->clock(); }
    standin::StandinService& service() { return *m_service; }
    StandinTransport& transport() { return *m_transport; }
    const StandinTransport& transport() const { return *m_transport; }
    const TempStorage& storage() const { return *m_storage; }

private:
    std::unique_ptr<ManualClockScope> m_clock;
    std::unique_ptr<TempStorage> m_storage;
    std::unique_ptr<QTemporaryDir> m_serviceDir;
    std::unique_ptr<standin::StandinService> m_service;
    std::unique_ptr<StandinTransport> m_transport;
    std::shared_ptr<rt::FileDownloader> m_previousDownloader;
};

} // namespace zeltest
