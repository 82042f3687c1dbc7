#pragma once

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/MenuControl.h"
#include "app/model/vo/UserLoginData.h"
#include "app/view/library/LibraryMobile.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/TextField.h"
#include "support/NoteRecorder.h"
#include "support/StandinAppFixture.h"

#include <QDir>
#include <QUrl>
#include <functional>

namespace zeltest {

// The real app against the in-process stand-in, a member logged in and the library open, driven
// through the stage as a person does: objects found by instance-name path ("library.row1Btn", each
// name nearest first below the one before), tapped at their centre only when shown and not covered.
class LibraryScreenFixture {
public:
    bool setUp() {
        if (!app.setUp()) return false;
        host = std::make_unique<rt::HeadlessStage>();
        return true;
    }
    void tearDown() {
        notes.reset();
        mvc::Facade::reset();
        document.reset();
        host.reset();
        app.tearDown();
    }

    // Starts the app, logs `id` in through the login request and opens the library, as the main
    // menu's library button does.
    bool openLibrary(const QString& id = QStringLiteral("learner"), const QString& pw = QStringLiteral("learner1234"),
                     const std::function<void()>& beforeOpening = {}) {
        document = std::make_shared<zel::ZelMobileMain>();
        host->addChild(document);
        zel::ZelFacade::gi(); // the app's facade is the run's before anything registers
        notes = NoteRecorder::install({zel::ZelCMD::START_FRONT, zel::ZelCMD::START_STUDY, zel::ZelCMD::COMMON_REQUEST,
                                       zel::BaseView::POPUP_OPEN, zel::BaseView::MAKE_LOADING, zel::BaseView::REMOVE_LOADING});
        document->start();
        run(3000);
        zel::ZelFacade::gi().sendNotification(zel::ZelCMD::USER_LOGIN, zel::UserLoginData(id, pw));
        if (!runUntil([this] { return notes->count(zel::ZelCMD::START_FRONT) > 0; })) return false;
        // The main menu lowers the post-login chain's overlay when it starts.
        for (int i = 0; i < 4; ++i) zel::ZelFacade::gi().sendNotification(zel::BaseView::REMOVE_LOADING);
        if (beforeOpening) beforeOpening();
        notes->clear();
        app.transport().transport()->clearSent();
        zel::MenuControl::gi().goLibrary();
        run(100);
        return library() != nullptr;
    }

    void run(qint64 ms = 100) { app.clock().advance(ms); }
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 10000) {
        for (qint64 t = 0; t < limitMs; t += 20) {
            if (done()) return true;
            run(20);
        }
        return done();
    }

    std::shared_ptr<zel::LibraryMobile> library() const {
        auto mediator = zel::ZelFacade::gi().retrieveMediator(QStringLiteral("LibraryMediator"));
        return mediator ? mediator->viewAs<zel::LibraryMobile>() : nullptr;
    }
    template <class Page>
    std::shared_ptr<Page> page() const {
        auto view = library();
        return view ? std::dynamic_pointer_cast<Page>(view->currentSection()) : nullptr;
    }

    // --- finding and tapping through the stage
    rt::DisplayObjectPtr find(const QString& path) const {
        rt::DisplayObjectPtr at = host->stagePtr();
        for (const QString& name : path.split(QLatin1Char('.'))) {
            auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
            at = container ? nearest(*container, name) : nullptr;
            if (!at) return nullptr;
        }
        return at;
    }
    template <class T>
    std::shared_ptr<T> findAs(const QString& path) const {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    bool isShown(const QString& path) const {
        auto object = find(path);
        if (!object || !object->stage()) return false;
        for (const rt::DisplayObject* o = object.get(); o; o = o->parent())
            if (!o->visible() || o->alpha() <= 0) return false;
        return true;
    }
    QString text(const QString& path) const {
        auto field = findAs<rt::TextField>(path);
        return field ? field->text() : QString();
    }
    // Why a tap on `path` would not reach it ("" when it would).
    QString whyNotTappable(const QString& path) const {
        auto object = find(path);
        if (!object) return QStringLiteral("no object ") + path;
        if (!isShown(path)) return path + QStringLiteral(" is hidden");
        const QPointF centre = object->getBounds(&host->stage()).center();
        auto hit = host->stage().objectUnderPoint(centre);
        for (const rt::DisplayObject* o = hit.get(); o; o = o->parent())
            if (o == object.get()) return QString();
        return path + QStringLiteral(" is covered or takes no taps") +
               (hit ? QStringLiteral(" (under ") + hit->name() + QStringLiteral(")") : QString());
    }
    bool canTap(const QString& path) const { return whyNotTappable(path).isEmpty(); }
    // Taps `path` (false, with the reason in `error`, when a person could not) and lets 300 ms pass.
    bool tap(const QString& path) {
        error = whyNotTappable(path);
        if (!error.isEmpty()) return false;
        host->tap(find(path)->getBounds(&host->stage()).center());
        run(300);
        return true;
    }
    bool drag(const QString& path, double dy) {
        error = whyNotTappable(path);
        if (!error.isEmpty()) return false;
        const QPointF from = find(path)->getBounds(&host->stage()).center();
        host->drag(from, from + QPointF(0, dy), 8);
        run(300);
        return true;
    }

    // The pages asked of the stand-in since the library opened ("page" or "page:Var=value").
    QStringList pagesAsked() const {
        QStringList pages;
        for (const rt::HttpRequest& r : app.transport().transport()->sent()) pages << QUrl(r.url).fileName();
        return pages;
    }
    QString lastValue(const QString& page, const QString& name) const {
        const auto& sent = app.transport().transport()->sent();
        for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
            if (QUrl(it->url).fileName() != page) continue;
            for (const auto& [n, v] : it->variables)
                if (n == name) return v;
        }
        return QString();
    }

    // The text fields shown under `path` whose text is wider or taller than their box (by name).
    QStringList clippedFields(const QString& path = QStringLiteral("library")) const {
        QStringList clipped;
        auto root = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(find(path));
        if (root) collectClipped(*root, clipped);
        return clipped;
    }

    // Saves the stage as <build>/gallery/<name>.png for a person to look at.
    void picture(const QString& name) const {
        QDir().mkpath(QStringLiteral("gallery"));
        host->savePng(QStringLiteral("gallery/") + name + QStringLiteral(".png"));
    }

    StandinAppFixture app;
    std::unique_ptr<rt::HeadlessStage> host;
    std::shared_ptr<zel::ZelMobileMain> document;
    std::shared_ptr<NoteRecorder> notes;
    QString error;

private:
    static QString pathOf(const rt::DisplayObject& object) {
        QStringList names;
        for (const rt::DisplayObject* o = &object; o; o = o->parent())
            if (!o->name().isEmpty()) names.prepend(o->name());
        return names.join(QLatin1Char('.'));
    }
    static void collectClipped(const rt::DisplayObjectContainer& container, QStringList& clipped) {
        for (int i = 0; i < container.numChildren(); ++i) {
            auto child = container.getChildAt(i);
            if (!child->visible()) continue;
            if (auto field = std::dynamic_pointer_cast<rt::TextField>(child)) {
                // Two pixels of the layout's own rounding are no clipping.
                if (!field->text().isEmpty() && (field->textWidth() > field->width() + 2 || field->textHeight() > field->height() + 2))
                    clipped << pathOf(*field) + QStringLiteral(": ") + field->text();
            } else if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) {
                collectClipped(*c, clipped);
            }
        }
    }
    static rt::DisplayObjectPtr nearest(const rt::DisplayObjectContainer& root, const QString& name) {
        QList<const rt::DisplayObjectContainer*> level{&root};
        while (!level.isEmpty()) {
            QList<const rt::DisplayObjectContainer*> next;
            for (const auto* container : level)
                for (int i = container->numChildren() - 1; i >= 0; --i) {
                    auto child = container->getChildAt(i);
                    if (child->name() == name) return child;
                    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) next << c.get();
                }
            level = next;
        }
        return nullptr;
    }
};

} // namespace zeltest

#define LIB_TAP(fixture, path) QVERIFY2((fixture).tap(path), qPrintable((fixture).error))
