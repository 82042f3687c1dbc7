#pragma once

#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/consts/ZelCMD.h"
#include "app/view/mypage/MyPageMediator.h"
#include "app/view/mypage/MyPageViewCompMobile.h"
#include "runtime/display/HeadlessStage.h"
#include "support/NoteRecorder.h"
#include "support/AppRun.h"
#include "support/StandinAppFixture.h"
#include "support/PersonJourney.h"
#include "support/UiDriver.h"

#include <QUrl>
#include <QtTest>

namespace zeltest {

// The real phone app against the in-process stand-in, from the signed-in start through the main
// menu to my page, by taps only.
class MyPageFixture {
public:
    bool setUp() { return run.setUp(); }
    void tearDown() {
        notes.reset();
        run.tearDown();
    }

    // The signed-in start: logged in by the login page, the notes box and the guide closed; the main
    // menu takes taps.
    [[nodiscard]] bool toMainMenu(const QString& id, const QString& password) {
        notes = NoteRecorder::install({zel::ZelCMD::START_FRONT, zel::ZelCMD::START_USER, zel::ZelCMD::MYPAGE_REQUEST,
                                       zel::BaseView::MAKE_SHOP, zel::BaseView::MAKE_LOADING, zel::BaseView::REMOVE_LOADING});
        return run.startSignedIn(id, password) && ui->waitForTappable(QStringLiteral("myPageBtn"), 5000);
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

    AppRun run;
    StandinAppFixture& app = run.app;
    std::unique_ptr<rt::HeadlessStage>& host = run.host;
    std::unique_ptr<UiDriver>& ui = run.ui;
    std::shared_ptr<NoteRecorder> notes;
};

} // namespace zeltest
