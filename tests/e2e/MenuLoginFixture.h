#pragma once

#include "app/ZelMobileMain.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/StandinAppFixture.h"
#include "support/UiDriver.h"

#include <QUrl>
#include <QUrlQuery>
#include <memory>

namespace zeltest {

// The phone app against the in-process stand-in, logged in by typing and tapping on the login page,
// for the tests of what the main menu opens. init() / cleanup() go in the test's own slots.
class MenuLoginFixture {
public:
    bool init() {
        if (!m_app.setUp()) return false;
        m_host = std::make_unique<rt::HeadlessStage>();
        m_host->stage().setMouseIsTouch(true); // the phone form: a drag moves the lists
        m_ui = std::make_unique<UiDriver>(*m_host, m_app.clock());
        return true;
    }
    void cleanup() {
        mvc::Facade::reset();
        m_document.reset();
        m_ui.reset();
        m_host.reset();
        m_app.tearDown();
    }

    UiDriver& ui() { return *m_ui; }
    StandinAppFixture& app() { return m_app; }

    // Start-up, then the login typed and tapped; true once the menu's `readyPath` can be tapped.
    // The members' new notes open the notes box first and a first start shows the guide: with
    // `toMenu` both are closed, as a member would, before the menu is waited for.
    [[nodiscard]] bool logIn(const QString& id, const QString& password, bool toMenu = true) {
        m_document = std::make_shared<zel::ZelMobileMain>();
        m_host->addChild(m_document);
        m_document->start();
        UiDriver& ui = *m_ui;
        if (!ui.waitForTappable(QStringLiteral("loginBtn"), 30000)) return false;
        ui.advance(100); // the page's fields come a moment after it
        if (!ui.type(QStringLiteral("idPanel"), id) || !ui.type(QStringLiteral("pwPanel"), password) ||
            !ui.tap(QStringLiteral("loginBtn")))
            return false;
        if (!toMenu) return true;
        if (!ui.waitForTappable(QStringLiteral("MessageBox.closeBtn"), 30000) || !ui.tap(QStringLiteral("MessageBox.closeBtn")))
            return false;
        if (!ui.waitForTappable(QStringLiteral("Guide.btnClose"), 5000) || !ui.tap(QStringLiteral("Guide.btnClose")))
            return false;
        return ui.waitForTappable(QStringLiteral("FrontMenu.settingBtn"), 5000);
    }

    // The variables of the requests sent to a page, oldest first.
    QList<QUrlQuery> requestsTo(const QString& page) const {
        QList<QUrlQuery> found;
        for (const auto& request : m_app.transport().transport()->sent()) {
            if (!request.url.contains(page)) continue;
            QUrlQuery query(QUrl(request.url).query());
            for (const auto& [name, value] : request.variables) query.addQueryItem(name, value);
            found.append(query);
        }
        return found;
    }

private:
    StandinAppFixture m_app;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<UiDriver> m_ui;
    std::shared_ptr<zel::ZelMobileMain> m_document;
};

} // namespace zeltest
