// zelvarin-desktop: the desktop form.
#include "AppStart.h"

#include "app/AppForm.h"
#include "app/ZelDesktopMain.h"

namespace {
constexpr int WINDOW_TITLE_BAR = 32;
}

// Symbols are prepared in two steps: reading starts before the application object exists, and the
// result is checked before any stage or window is built.
int main(int argc, char** argv) {
    zelmain::startReadingSymbols();
    rt::StageWindow::prepareBeforeApplication();
    QApplication app(argc, argv);
    const auto fonts = zelmain::warmFontDatabase();
    const auto databaseDriver = zelmain::loadDatabaseDriver();
    zelmain::prepareApplication(app, QStringLiteral("zelvarin-desktop"));
    // A failed load ends the process with exit code 1.
    if (!zelmain::loadSymbols()) return 1;

    constexpr zel::AppForm form = zel::AppForm::desktop();
    auto stage = std::make_shared<rt::Stage>(form.stageWidth, form.stageHeight);
    rt::StageWindow window(stage, rt::StageWindow::Form::Desktop);
    window.setWindowTitle(QStringLiteral("Zelvarin"));
    const auto nativeFields = zelmain::attachNativeFields(window);

    auto document = std::make_shared<zel::ZelDesktopMain>();
    stage->addChild(document);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the area falls back to 1280 by 960, which the adjustment below turns
    // into 928 rows starting at y = 32.
    QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 960);
    // The window's frame lies outside its client area: keep room for its title bar.
    available.adjust(0, WINDOW_TITLE_BAR, 0, 0);
    document->start(available);
    window.resize(document->windowRect().size());
    // A rectangle whose top is at y = 32 puts the frame at y = 0.
    window.move(document->windowRect().topLeft() - QPoint(0, WINDOW_TITLE_BAR)); // the frame's corner
    window.show();
    return app.exec();
}
