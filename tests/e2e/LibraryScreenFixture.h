#pragma once

#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/view/library/LibraryMobile.h"
#include "runtime/display/TextField.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"
#include "support/AppRun.h"

#include <QUrl>
#include <functional>

namespace zeltest {

// The real phone app against the in-process stand-in, a member logged in by typing and the library
// opened from the main menu by its button, driven through the UI driver as a person does.
class LibraryScreenFixture {
public:
    bool setUp() { return run.setUp(); }
    void tearDown() {
        notes.reset();
        run.tearDown();
    }

    // Starts the app, logs `id` in on the login page, runs `beforeOpening` (to shape the stand-in's
    // store) and taps the main menu's library button. False, with the reason in error, when a person
    // could not get there.
    bool openLibrary(const QString& id = QStringLiteral("learner"), const QString& pw = QStringLiteral("learner1234"),
                     const std::function<void()>& beforeOpening = {}) {
        notes = NoteRecorder::install({zel::ZelCMD::START_FRONT, zel::ZelCMD::START_STUDY, zel::ZelCMD::COMMON_REQUEST,
                                       zel::BaseView::POPUP_OPEN, zel::BaseView::MAKE_LOADING, zel::BaseView::REMOVE_LOADING});
        if (!run.startSignedIn(id, pw)) return failed();
        if (beforeOpening) beforeOpening();
        notes->clear();
        app().transport().transport()->clearSent();
        if (!journey::openLibrary(ui())) return failed();
        return library() != nullptr;
    }

    UiDriver& ui() { return *run.ui; }
    StandinAppFixture& app() { return run.app; }
    const StandinAppFixture& app() const { return run.app; }
    void advance(qint64 ms = 100) { run.ui->advance(ms); }
    bool waitUntil(const std::function<bool()>& done, qint64 limitMs = 10000) { return run.ui->waitUntil(done, limitMs); }

    // A person's tap, then 300 ms for what it starts; false (the reason in error) when it could not be done.
    bool tap(const QString& path) {
        if (!run.ui->tap(path)) return failed();
        advance(300);
        return true;
    }
    bool drag(const QString& path, double dy) {
        if (!run.ui->drag(path, 0, dy)) return failed();
        advance(300);
        return true;
    }
    rt::DisplayObjectPtr find(const QString& path) const { return run.ui->find(path); }
    template <class T>
    std::shared_ptr<T> findAs(const QString& path) const {
        return run.ui->findAs<T>(path);
    }
    bool isShown(const QString& path) const { return run.ui->isShown(path); }
    bool canTap(const QString& path) const { return run.ui->canTap(path); }
    QString text(const QString& path) const { return run.ui->text(path); }

    std::shared_ptr<zel::LibraryMobile> library() const {
        auto mediator = zel::ZelFacade::gi().retrieveMediator(QStringLiteral("LibraryMediator"));
        return mediator ? mediator->viewAs<zel::LibraryMobile>() : nullptr;
    }
    template <class Page>
    std::shared_ptr<Page> page() const {
        auto view = library();
        return view ? std::dynamic_pointer_cast<Page>(view->currentSection()) : nullptr;
    }

    // The pages asked of the stand-in since the library opened.
    QStringList pagesAsked() const {
        QStringList pages;
        for (const rt::HttpRequest& r : app().transport().transport()->sent()) pages << QUrl(r.url).fileName();
        return pages;
    }
    QString lastValue(const QString& page, const QString& name) const {
        const auto& sent = app().transport().transport()->sent();
        for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
            if (QUrl(it->url).fileName() != page) continue;
            for (const auto& [n, v] : it->variables)
                if (n == name) return v;
        }
        return QString();
    }

    AppRun run;
    std::shared_ptr<NoteRecorder> notes;
    QString error;

private:
    bool failed() {
        error = run.ui->error();
        return false;
    }
};

} // namespace zeltest

#define LIB_TAP(fixture, path) QVERIFY2((fixture).tap(path), qPrintable((fixture).error))
