// zelvarin-desktop: the desktop form.
#include "AppStart.h"

#include "app/ZelDesktopMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zelmain::prepareApplication(app, QStringLiteral("zelvarin-desktop"));
    if (!zelmain::loadSymbols()) return 1;

    auto stage = std::make_shared<rt::Stage>();
    rt::StageWindow window(stage, rt::StageWindow::Form::Desktop);
    window.setWindowTitle(QStringLiteral("Zelvarin"));
    const auto nativeFields = zelmain::attachNativeFields(window);

    auto document = std::make_shared<zel::ZelDesktopMain>();
    stage->addChild(document);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->availableGeometry().height() : 1334;
    // The window's frame lies outside its client area, so the stage takes all of the window height.
    document->start(screenHeight);
    window.resize(document->windowRect().size());
    window.move(document->windowRect().topLeft());
    window.show();
    return app.exec();
}
