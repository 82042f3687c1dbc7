#pragma once

#include "app/ZelFacade.h"
#include "app/consts/PopupMsg.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/user/User.h"
#include "standin/RequestLog.h"
#include "support/AppRun.h"

#include <QStringList>
#include <memory>

namespace zeltest {

// The phone app started to its login page against the stand-in, with what the stand-in would have
// sent by e-mail or text message kept (its outbox): what the account screen's tests stand on.
// setUp() in init(), tearDown() in cleanup().
class AccountScreenRun {
public:
    // False when the stand-in could not open or the login page's links never took taps.
    [[nodiscard]] bool setUp() {
        outbox.clear();
        standin::RequestLog::setSink([this](const QString& line) {
            if (line.startsWith(QStringLiteral("outbox:"))) outbox << line;
        });
        if (!run.setUp()) return false;
        run.start();
        UiDriver& ui = *run.ui;
        if (!ui.waitUntil([&ui] { return ui.canTap(QStringLiteral("user.UserLogin.goJoinBtn")) &&
                                         ui.canTap(QStringLiteral("user.UserLogin.goFindIdBtn")); },
                          60000, QStringLiteral("the login page")))
            return false;
        ui.advance(100); // the page's fields come a moment after it
        return true;
    }
    void tearDown() {
        run.tearDown();
        standin::RequestLog::setSink({});
    }

    UiDriver& ui() { return *run.ui; }
    // Why setUp() failed.
    QString error() const { return run.ui ? run.ui->error() : QStringLiteral("the stand-in could not open its data folder"); }
    // What follows `marker` in the last outbox line that holds it ("" when none does).
    QString outboxAfter(const QString& marker) const {
        for (auto it = outbox.crbegin(); it != outbox.crend(); ++it)
            if (const qsizetype at = it->indexOf(marker); at >= 0) return it->mid(at + marker.size()).trimmed();
        return {};
    }
    int outboxCount(const QString& marker) const { return static_cast<int>(outbox.filter(marker).size()); }

    std::shared_ptr<zel::User> user() const {
        auto mediator = zel::ZelFacade::gi().retrieveMediator(QStringLiteral("UserMediator"));
        return mediator ? mediator->viewAs<zel::User>() : nullptr;
    }
    template <class Page>
    std::shared_ptr<Page> pageAs() const {
        const auto view = user();
        return view ? std::dynamic_pointer_cast<Page>(view->currentSection()) : nullptr;
    }
    // A popup text as its field shows it (line breaks as carriage returns).
    static QString msg(const QString& code) {
        return zel::CommonPopup::caretsToBreaks(zel::PopupMsg::gi().getMsg(code)).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }

    AppRun run;
    QStringList outbox; // what the stand-in would have sent
};

} // namespace zeltest
