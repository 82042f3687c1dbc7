#pragma once

#include "app/AppForm.h"
#include "support/AppRun.h"
#include "support/UiDriver.h"

#include <QString>
#include <any>
#include <memory>

namespace rt {
class HeadlessStage;
}

namespace zel {
class Base;
class Zel;
} // namespace zel

namespace zeltest {

// One run of the app in one form for one gallery picture: a fresh run against the in-process
// stand-in, a headless stage of the form's size with the form's document on it, and a UI driver.
// The app is not started until a state's drive function calls start(), so a state can prepare the
// stand-in first (delays, faults).
class GalleryApp {
public:
    explicit GalleryApp(zel::AppForm form = zel::AppForm::phone());
    ~GalleryApp();
    GalleryApp(const GalleryApp&) = delete;
    GalleryApp& operator=(const GalleryApp&) = delete;

    // False (with error()) when the stand-in could not open.
    bool ready() const { return m_ready; }
    const zel::AppForm& form() const { return m_run.form; }

    void start();
    // The signed-in start (AppRun::startSignedIn): the app started on a device that has run it before,
    // `id` logged in by the login page; true once the main menu takes taps.
    [[nodiscard]] bool startSignedIn(const QString& id, const QString& password);
    // Start-up through the intro: the intro has gone and the shell shows (bounded in app time).
    [[nodiscard]] bool startPastIntro();
    // Sends a notification through the app's facade, as the app's own parts do.
    void send(const QString& name, std::any body = {});

    UiDriver& ui() { return *m_run.ui; }
    rt::HeadlessStage& host() { return *m_run.host; }
    StandinAppFixture& standin() { return m_run.app; }
    zel::Zel& document() { return *m_run.document; }
    // The shell view once the app has built it, else null.
    std::shared_ptr<zel::Base> shell() const;

    // Why the state could not be reached (the driver's reason unless a drive function set one).
    QString error() const { return m_error.isEmpty() ? m_run.ui->error() : m_error; }
    bool fail(const QString& why) {
        m_error = why;
        return false;
    }

private:
    AppRun m_run;
    bool m_ready = false;
    QString m_error;
};

} // namespace zeltest
