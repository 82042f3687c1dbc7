#include "app/Zel.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/PopupData.h"
#include "app/consts/ZelCMD.h"
#include "app/control/InitCommand.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/AppLogSender.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/system/Log.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SymbolLibrary.h"

namespace zel {

namespace {
std::shared_ptr<rt::MovieClip> makeIntroLogo() {
    rt::SymbolLibrary& symbols = rt::SymbolLibrary::instance();
    auto logo = symbols.has(QStringLiteral("IntroLogo")) ? symbols.createAs<rt::MovieClip>(QStringLiteral("IntroLogo"))
                                                         : nullptr;
    if (!logo) logo = std::make_shared<rt::MovieClip>();
    logo->setName(QStringLiteral("logoMc"));
    return logo;
}
} // namespace

Zel::Zel() : logoMc(makeIntroLogo()) {
    addChild(logoMc);
}

void Zel::startApplication(const QString& className, const AppForm& form) {
    korvane7::Log::send(className);
    // The phone fills its window; the desktop window shows the whole stage with its aspect kept.
    if (rt::Stage* s = stage())
        s->setScaleMode(form.isMobile() ? rt::Stage::ScaleMode::ExactFit : rt::Stage::ScaleMode::ShowAll);

    ZelCtrl::gi().setForm(form);
    korvane7::Log::setDesktopConsole(!form.isMobile());
    installRequestHooks();

    ZelFacade& facade = ZelFacade::gi();
    facade.registerCommand<InitCommand>(ZelCMD::INIT);
    facade.sendNotification(ZelCMD::INIT, sharedAs<Zel>());
}

void Zel::installRequestHooks() {
    korvane7::DataSubway::setOverlayNotifications(BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING);
    // A reply handler that failed is reported to the error board.
    korvane7::DataSubway::setFailureHook(
        [](const QString& url, const QString& reason) { AppLogSender::gi().sendError(url, reason); });
    // A refused session (it expired on the service) asks for a new login; what was sent is kept.
    korvane7::DataSubway::setSessionExpiredHook([](const QString&) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::LOG_OVERLAP, SESSION_EXPIRED));
    });
}

void Zel::dispose() {
    ZelFacade& facade = ZelFacade::gi();
    facade.sendNotification(ZelCMD::REMOVE_MVC, ContentsType::NONE);
    facade.removeMediator(QStringLiteral("BaseMediator"));
}

} // namespace zel
