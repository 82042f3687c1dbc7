#include "gallery/FrontGalleryStates.h"

#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/model/vo/UserLoginData.h"
#include "app/view/common/character/Cha.h"
#include "app/view/user/UserMediator.h"
#include "app/view/shell/Base.h"
#include "gallery/GalleryApp.h"
#include "support/PersonJourney.h"

#include <memory>

namespace zeltest {

// Start-up, then the login typed and tapped on the login page, on to the menu; the guide closed
// unless `keepGuide`; done when the avatar has its pictures.
bool mainMenu(GalleryApp& app, const QString& id, const QString& password, bool keepGuide) {
    app.start();
    UiDriver& ui = app.ui();
    if (!journey::typeLogIn(ui, id, password)) return false;
    // A member's new notes open the notes box over the menu first.
    if (id != zel::UserLoginData::GUEST &&
        !(ui.waitForTappable(QStringLiteral("MessageBox.closeBtn"), 30000) && ui.tap(QStringLiteral("MessageBox.closeBtn"))))
        return false;
    if (!ui.waitForTappable(QStringLiteral("Guide.btnClose"), 30000)) return false;
    if (!keepGuide) {
        if (!ui.tap(QStringLiteral("Guide.btnClose")) || !ui.waitForTappable(QStringLiteral("studyBtn"), 5000)) return false;
    }
    return ui.waitUntil(
        [&ui] {
            const auto cha = ui.find(QStringLiteral("cha2"));
            return cha && cha->visible();
        },
        30000, QStringLiteral("the avatar"));
}

namespace {

// Figures side by side on the shell, each one layer more than the one before: the base character
// (front and back), a cape (middle), clothes and a hat (items), a background (back background); below,
// the other base character in her items and, on the first one, an item of the other sex left out.
bool avatarLayers(GalleryApp& app) {
    zel::ScreenTable::replaceMediator(zel::ContentsType::USER, zel::UserMediator::NAME, {});
    if (!app.startPastIntro()) return false;
    struct Figure {
        QString emblems;
        bool isBackBg;
        double x, y;
    };
    const QList<Figure> figures{
        {QStringLiteral("1:28"), false, 15, 120},
        {QStringLiteral("2:105,1:28"), false, 200, 120},
        {QStringLiteral("2:105,1:28,2:101,2:103"), false, 385, 120},
        {QStringLiteral("3:201,2:105,1:28,2:101,2:103"), true, 570, 120},
        {QStringLiteral("3:202,1:29,2:102,2:104,2:105"), true, 15, 560},
        {QStringLiteral("1:28,2:102,2:104"), false, 200, 560},
    };
    auto panel = app.shell()->sectionPanel();
    QList<std::shared_ptr<zel::Cha>> drawn;
    for (const Figure& f : figures) {
        auto cha = std::make_shared<zel::Cha>(f.isBackBg);
        cha->setYourEmblems(f.emblems, 0, 0, 165, 220);
        cha->setPosition(f.x, f.y);
        panel->addChild(cha);
        drawn.append(cha);
    }
    return app.ui().waitUntil(
        [&drawn] {
            for (const auto& cha : drawn)
                if (!cha->visible() || cha->backLayer()->numChildren() == 0) return false;
            return true;
        },
        30000, QStringLiteral("every figure drawn"));
}

} // namespace

QList<GalleryState> frontGalleryStates() {
    return {
        {QStringLiteral("main-menu-demo"),
         [](GalleryApp& app) { return mainMenu(app, QStringLiteral("demo"), QStringLiteral("demo1234")); }},
        {QStringLiteral("main-menu-learner"),
         [](GalleryApp& app) { return mainMenu(app, QStringLiteral("learner"), QStringLiteral("learner1234")); }},
        {QStringLiteral("main-menu-guest"),
         [](GalleryApp& app) { return mainMenu(app, zel::UserLoginData::GUEST, QStringLiteral("guest")); }},
        {QStringLiteral("main-menu-guide-first-start"),
         [](GalleryApp& app) { return mainMenu(app, QStringLiteral("demo"), QStringLiteral("demo1234"), true); }},
        {QStringLiteral("avatar-layers"), avatarLayers},
    };
}

} // namespace zeltest
