#pragma once

#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "mvc/Facade.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/StandinAppFixture.h"
#include "support/UiDriver.h"

#include <memory>

namespace zeltest {

// The whole phone app on a headless stage against the in-process stand-in, with a UI driver on the
// run's manual clock: what an end-to-end test of a screen stands on. setUp() in init(), tearDown()
// in cleanup(); start() puts the app's document on the stage and starts it (the intro, then the
// login page), so a test may prepare the stand-in or the run's tables first.
class PhoneAppRun {
public:
    bool setUp() {
        rt::SymbolLibrary::instance().loadAll();
        if (!app.setUp()) return false;
        host = std::make_unique<rt::HeadlessStage>();
        ui = std::make_unique<UiDriver>(*host, app.clock());
        zel::ZelFacade::gi(); // the app's facade is the run's before anything registers
        return true;
    }
    void tearDown() {
        mvc::Facade::reset();
        document.reset();
        ui.reset();
        host.reset();
        app.tearDown();
    }
    void start() {
        document = std::make_shared<zel::ZelMobileMain>();
        host->addChild(document);
        document->start();
    }

    StandinAppFixture app;
    std::unique_ptr<rt::HeadlessStage> host;
    std::unique_ptr<UiDriver> ui;
    std::shared_ptr<zel::ZelMobileMain> document;
};

} // namespace zeltest
