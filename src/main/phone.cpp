// zelvarin: the phone form.
#include "AppStart.h"

#include "app/ZelMobileMain.h"

int main(int argc, char** argv) {
    zelmain::startReadingSymbols();
    rt::StageWindow::prepareBeforeApplication();
    QApplication app(argc, argv);
    // Held in a local, like the driver below, so the result lives until main returns, after the
    // event loop has ended.
    const auto fonts = zelmain::warmFontDatabase();
    const auto databaseDriver = zelmain::loadDatabaseDriver();
    zelmain::prepareApplication(app, QStringLiteral("zelvarin"));
    if (!zelmain::loadSymbols()) return 1;

    auto stage = std::make_shared<rt::Stage>();
    stage->setMouseIsTouch(true);
    rt::StageWindow window(stage, rt::StageWindow::Form::Phone);
    window.setWindowTitle(QStringLiteral("Zelvarin"));
    const auto nativeFields = zelmain::attachNativeFields(window);
    // The stage was made without a size, so the window's size is set here, before it is shown.
    window.resize(zelmain::phoneWindowSize());

    auto document = std::make_shared<zel::ZelMobileMain>();
    stage->addChild(document);
    window.show();
    document->start();
    return app.exec();
}
