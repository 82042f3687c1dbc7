#include "gallery/GalleryApp.h"

#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/view/shell/BaseMediator.h"
#include "app/view/shell/Base.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"

namespace zeltest {

GalleryApp::GalleryApp() {
    m_ready = m_app.setUp();
    if (!m_ready) m_error = QStringLiteral("the stand-in could not open its data folder");
    m_host = std::make_unique<rt::HeadlessStage>();
    m_ui = std::make_unique<UiDriver>(*m_host, m_app.clock());
}

GalleryApp::~GalleryApp() {
    mvc::Facade::reset();
    m_ui.reset();
    m_document.reset();
    m_host.reset();
    m_app.tearDown();
}

void GalleryApp::start() {
    m_document = std::make_shared<zel::ZelMobileMain>();
    m_host->addChild(m_document);
    m_document->start();
}

bool GalleryApp::startPastIntro() {
    start();
    return m_ui->waitUntil([this] { return !m_document->logoMc->parent() && shell(); }, 60000,
                           QStringLiteral("the end of the intro"));
}

void GalleryApp::send(const QString& name, std::any body) { zel::ZelFacade::gi().sendNotification(name, std::move(body)); }

std::shared_ptr<zel::Base> GalleryApp::shell() const {
    auto mediator = zel::ZelFacade::gi().retrieveMediator(QStringLiteral("BaseMediator"));
    auto base = std::dynamic_pointer_cast<zel::BaseMediator>(mediator);
    return base ? base->base() : nullptr;
}

} // namespace zeltest
