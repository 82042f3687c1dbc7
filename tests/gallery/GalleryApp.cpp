/*
 * Forwards set-up, start and teardown to the owned run, and reaches the running app through its
 * global facade, from which the shell view is looked up afresh on each call.
 */
#include "gallery/GalleryApp.h"

#include "app/ZelFacade.h"
#include "app/view/shell/BaseMediator.h"
#include "app/view/shell/Base.h"
#include "runtime/display/MovieClip.h"

namespace zeltest {

GalleryApp::GalleryApp(zel::AppForm form) : m_run(form) {
    m_ready = m_run.setUp();
    if (!m_ready) m_error = QStringLiteral("the stand-in could not open its data folder");
}

// Runs even when setUp() failed, so tearDown() has to cope with a half-made run.
GalleryApp::~GalleryApp() { m_run.tearDown(); }

void GalleryApp::start() { m_run.start(); }

bool GalleryApp::startSignedIn(const QString& id, const QString& password) { return m_run.startSignedIn(id, password); }

bool GalleryApp::startPastIntro() {
    start();
    // Both conditions count: the logo must have left its parent, and shell() stays null until its
    // mediator is registered.
    return ui().waitUntil([this] { return !m_run.document->logoMc->parent() && shell(); }, 60000,
                          QStringLiteral("the end of the intro"));
}

void GalleryApp::send(const QString& name, std::any body) { zel::ZelFacade::gi().sendNotification(name, std::move(body)); }

std::shared_ptr<zel::Base> GalleryApp::shell() const {
    auto mediator = zel::ZelFacade::gi().retrieveMediator(QStringLiteral("BaseMediator"));
    // Casting a null pointer gives null, so a mediator not yet registered ends as a null shell.
    auto base = std::dynamic_pointer_cast<zel::BaseMediator>(mediator);
    return base ? base->base() : nullptr;
}

} // namespace zeltest
