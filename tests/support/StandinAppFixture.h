#pragma once

#include "runtime/services/HttpClient.h"
#include "standin/StandinService.h"
#include "support/RunScope.h"
#include "support/ScratchDir.h"
#include "support/SeededStandinStore.h"
#include "support/StandinTransport.h"

#include <memory>

namespace zeltest {

// The whole app against the stand-in, in-process, for end-to-end tests: a fresh run (RunScope: manual
// clock, temporary storage folder, global state reset) and a fresh stand-in service (on a copy of the
// process's seeded store) answering through
// the in-process transport (item images too). setUp() in init(), tearDown() last in cleanup(), after
// the test has let go of its own views and facade.
class StandinAppFixture {
public:
    // False when the stand-in could not open its data folder.
    bool setUp() {
        m_run = std::make_unique<RunScope>();
        m_serviceDir = std::make_unique<ScratchDir>();
        m_service = std::make_unique<standin::StandinService>();
        standin::StandinService::Options options;
        options.dataDir = m_serviceDir->path();
        options.makeSounds = false;
        options.passwordIterations = 10;
        if (!SeededStandinStore::open(*m_service, options)) return false;
        m_transport = std::make_unique<StandinTransport>(*m_service);
        m_transport->install();
        return true;
    }

    // Drops the app's registrations and pending requests, then everything setUp() installed, in
    // reverse order.
    void tearDown() {
        RunScope::resetGlobals();
        rt::HttpClient::setInstance({});
        m_transport.reset();
        m_service.reset();
        m_serviceDir.reset();
        m_run.reset();
    }

    rt::ManualClock& clock() { return m_run->clock(); }
    RunScope& run() { return *m_run; }
    standin::StandinService& service() { return *m_service; }
    StandinTransport& transport() { return *m_transport; }
    const StandinTransport& transport() const { return *m_transport; }
    const TempStorage& storage() const { return m_run->storage(); }

private:
    std::unique_ptr<RunScope> m_run;
    std::unique_ptr<ScratchDir> m_serviceDir;
    std::unique_ptr<standin::StandinService> m_service;
    std::unique_ptr<StandinTransport> m_transport;
};

} // namespace zeltest
