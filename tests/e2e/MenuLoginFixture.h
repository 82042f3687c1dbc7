#pragma once

#include "app/ZelMobileMain.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/AppRun.h"
#include "support/PersonJourney.h"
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
        if (!m_run.setUp()) return false;
        m_run.host->stage().setMouseIsTouch(true); // the phone form: a drag moves the lists
        return true;
    }
    void cleanup() { m_run.tearDown(); }

    UiDriver& ui() { return *m_run.ui; }
    StandinAppFixture& app() { return m_run.app; }

    // Start-up, then the login typed and tapped; true once the menu's `readyPath` can be tapped.
    // The members' new notes open the notes box first and a first start shows the guide: with
    // `toMenu` both are closed, as a member would, before the menu is waited for.
    [[nodiscard]] bool logIn(const QString& id, const QString& password, bool toMenu = true) {
        if (!m_run.startOnKnownDevice()) return false;
        if (!toMenu) return journey::typeLogIn(ui(), id, password);
        return journey::logIn(ui(), id, password) && ui().waitForTappable(QStringLiteral("FrontMenu.settingBtn"), 5000);
    }

    // The variables of the requests sent to a page, oldest first.
    QList<QUrlQuery> requestsTo(const QString& page) const {
        QList<QUrlQuery> found;
        for (const auto& request : m_run.app.transport().transport()->sent()) {
            if (!request.url.contains(page)) continue;
            QUrlQuery query(QUrl(request.url).query());
            for (const auto& [name, value] : request.variables) query.addQueryItem(name, value);
            found.append(query);
        }
        return found;
    }

private:
    AppRun m_run;
};

} // namespace zeltest
