#pragma once

#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/view/mypage/MyPageMediator.h"
#include "app/view/mypage/MyPageViewCompMobile.h"
#include "runtime/display/HeadlessStage.h"
#include "support/NoteRecorder.h"
#include "support/StandinAppFixture.h"
#include "support/UiDriver.h"

#include <QUrl>
#include <QtTest>

namespace zeltest {

// The real app against the in-process stand-in, from start-up through the login page and the main
// menu to my page, by typing and taps only.
class MyPageFixture {
public:
    bool setUp() {
        if (!app.setUp()) return false;
        host = std::make_unique<rt::HeadlessStage>();
        ui = std::make_unique<UiDriver>(*host, app.clock());
        return true;
    }
    void tearDown() {
        notes.reset();
        mvc::Facade::reset();
        document.reset();
        ui.reset();
        host.reset();
        app.tearDown();
    }

    // Logs in by the login page and closes the guide: the main menu takes taps.
    [[nodiscard]] bool toMainMenu(const QString& id, const QString& password) {
        document = std::make_shared<zel::ZelMobileMain>();
        host->addChild(document);
        zel::ZelFacade::gi();
        notes = NoteRecorder::install({zel::ZelCMD::START_FRONT, zel::ZelCMD::START_USER, zel::ZelCMD::MYPAGE_REQUEST,
                                       zel::BaseView::MAKE_SHOP, zel::BaseView::MAKE_LOADING, zel::BaseView::REMOVE_LOADING});
        document->start();
        if (!ui->waitForTappable(QStringLiteral("loginBtn"), 30000)) return false;
        ui->advance(100); // the page's fields come a moment after it
        if (!ui->type(QStringLiteral("idPanel"), id) || !ui->type(QStringLiteral("pwPanel"), password) ||
            !ui->tap(QStringLiteral("loginBtn")))
            return false;
        if (!ui->waitForTappable(QStringLiteral("Guide.btnClose"), 30000) || !ui->tap(QStringLiteral("Guide.btnClose")))
            return false;
        return ui->waitForTappable(QStringLiteral("myPageBtn"), 5000);
    }
    // ... and opens my page by the menu's button: the main panel takes taps.
    [[nodiscard]] bool toMyPage(const QString& id = QStringLiteral("master"), const QString& password = QStringLiteral("master1234")) {
        if (!toMainMenu(id, password)) return false;
        app.transport().transport()->clearSent();
        notes->clear();
        return ui->tap(QStringLiteral("myPageBtn")) && ui->waitForTappable(QStringLiteral("mypage.MyPageMobile.noticeBtn"), 10000);
    }

    std::shared_ptr<zel::MyPageViewCompMobile> view() const {
        auto mediator = zel::ZelFacade::gi().retrieveMediatorAs<zel::MyPageMediator>(zel::MyPageMediator::NAME);
        return mediator ? std::dynamic_pointer_cast<zel::MyPageViewCompMobile>(mediator->view()) : nullptr;
    }
    // Until the view has come to rest at `depth` (its slide over, taps taken again).
    [[nodiscard]] bool settledAt(uint depth) {
        return ui->waitUntil([this, depth] { auto v = view(); return v && v->depth() == depth && !v->isSliding(); }, 5000,
                             QStringLiteral("depth %1").arg(depth));
    }

    // The pages asked of the stand-in (file names), and a variable of the last request to a page.
    QStringList pagesAsked() const {
        QStringList pages;
        for (const rt::HttpRequest& r : app.transport().transport()->sent()) pages << QUrl(r.url).fileName();
        return pages;
    }
    QString lastValue(const QString& page, const QString& name, bool* present = nullptr) const {
        if (present) *present = false;
        const auto& sent = app.transport().transport()->sent();
        for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
            if (QUrl(it->url).fileName() != page) continue;
            for (const auto& [n, v] : it->variables)
                if (n == name) {
                    if (present) *present = true;
                    return v;
                }
            return QString();
        }
        return QString();
    }

    StandinAppFixture app;
    std::unique_ptr<rt::HeadlessStage> host;
    std::unique_ptr<UiDriver> ui;
    std::shared_ptr<zel::ZelMobileMain> document;
    std::shared_ptr<NoteRecorder> notes;
};

} // namespace zeltest
