#pragma once

#include "app/AppForm.h"
#include "app/ZelDesktopMain.h"
#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "mvc/Facade.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/StandinAppFixture.h"
#include "support/UiDriver.h"

#include <memory>

namespace zeltest {

// The whole app in one form (the phone form unless told otherwise) on a headless stage of that
// form's size, against the in-process stand-in, with a UI driver on the run's manual clock: what an
// end-to-end test of a screen stands on. setUp() in init(), tearDown() in cleanup(); start() puts
// the form's document class on the stage and starts it (the intro, then the login page), so a test
// may prepare the stand-in or the run's tables first.
class AppRun {
public:
    explicit AppRun(zel::AppForm form = zel::AppForm::phone()) : form(form) {}

    bool setUp() {
        rt::SymbolLibrary::instance().loadAll();
        if (!app.setUp()) return false;
        host = std::make_unique<rt::HeadlessStage>(form.stageWidth, form.stageHeight);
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
        if (form.isMobile()) {
            auto phone = std::make_shared<zel::ZelMobileMain>();
            document = phone;
            host->addChild(document);
            phone->start();
        } else {
            auto desktop = std::make_shared<zel::ZelDesktopMain>();
            document = desktop;
            host->addChild(document);
            desktop->start(QRect(0, 0, int(form.stageWidth), int(form.stageHeight)));
        }
    }

    const zel::AppForm form;
    StandinAppFixture app;
    std::unique_ptr<rt::HeadlessStage> host;
    std::unique_ptr<UiDriver> ui;
    std::shared_ptr<zel::Zel> document;
};

} // namespace zeltest
