#pragma once

#include "app/AppForm.h"
#include "app/ZelDesktopMain.h"
#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "mvc/Facade.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/FolderCopy.h"
#include "support/PersonJourney.h"
#include "support/ScratchDir.h"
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

    // Starts the app on a device that has run it before; true once the login page takes taps. The
    // device's local store (the item list and the item pictures) is the one the first start of this
    // process left at the login page, so the intro's item sync has nothing to fetch again. What a
    // first start does is walked whole by the start-up, login and item sync tests.
    [[nodiscard]] bool startOnKnownDevice() {
        DeviceStore& device = deviceStore(form);
        const bool copied = device.made && copyFolder(device.dir.path(), app.storage().path());
        start();
        if (!ui->waitForTappable(QStringLiteral("loginBtn"), 60000)) return false;
        if (!copied) device.made = copyFolder(app.storage().path(), device.dir.path());
        return true;
    }
    // The signed-in start: the app started on a known device, then `id` logged in by the login page
    // (journey::logIn); true once the main menu takes taps.
    [[nodiscard]] bool startSignedIn(const QString& id, const QString& password) {
        return startOnKnownDevice() && journey::logIn(*ui, id, password);
    }

    const zel::AppForm form;
    StandinAppFixture app;
    std::unique_ptr<rt::HeadlessStage> host;
    std::unique_ptr<UiDriver> ui;
    std::shared_ptr<zel::Zel> document;

private:
    struct DeviceStore {
        ScratchDir dir;
        bool made = false;
    };
    // One device store a form, kept for the process.
    static DeviceStore& deviceStore(const zel::AppForm& form) {
        static DeviceStore phone, desktop;
        return form.isMobile() ? phone : desktop;
    }
};

} // namespace zeltest
