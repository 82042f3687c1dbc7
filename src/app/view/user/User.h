#pragma once

#include "app/view/kit/PageHost.h"
#include "app/view/kit/ScreenView.h"
#include "app/view/kit/ShellSlot.h"
#include "app/view/kit/TimerSet.h"
#include "runtime/core/Clock.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <memory>

namespace rt {
class Event;
}

namespace zel {

class CommonPopup;
class UserPage;

// The account screen's view: one page at a time with a back stack of page names, at most one
// message popup above the page whose code goes back to the page when it closes, and the login lock.
// Pages report by bubbling events (the login by its own event type with the login data, the rest
// through the screen's route table); this view turns them into page changes, popups and notifications.
class User : public ScreenView {
public:
    static inline const QString VIEW_NAME = QStringLiteral("user");
    // Shown where a page is asked for that this build does not have.
    static inline const QString NOT_READY = QStringLiteral("준비중입니다.");
    // The sign-up form hears of a closed popup this much later.
    static constexpr int WRITE_INFO_POPUP_DELAY_MS = 10;

    using PageMaker = std::function<std::shared_ptr<UserPage>(const std::any& argument)>;

    User();
    ~User() override;

    void makeUserLogin();
    void makeAgreement();
    void findId(const QString& id);
    void findPw(bool byPhone);
    void joinOk();
    void failLogin(const QStringList& pair);
    void failFindId(const QString& text);
    void failFindPw(const QStringList& pair);
    void failJoin(const QString& text);
    void prevReturnBack();
    void popupOn(const QStringList& pair);
    void dispose() override;

    // The page shown (null before the first one and after dispose).
    std::shared_ptr<UserPage> currentSection() const;
    const QStringList& prevSectionNameGrp() const { return m_pages.names(); }
    std::shared_ptr<CommonPopup> popup() const;
    const QString& requestPopupCode() const { return m_requestPopupCode; }
    bool isLockLoginSend() const { return m_isLockLoginSend; }

    // The pages this view can show, by page name (the makers of the pages that are built).
    static const QHash<QString, PageMaker>& pageMakers();

private:
    void showPage(const QString& name, const std::any& argument = {});
    void onLogin(rt::Event& event);
    // The popup has closed with OK (or not): the page hears of it as its rule says.
    void popupClosed(bool ok);
    void closeAllPopup();
    void tellLater(const QString& code);

    PageHost m_pages{*this};
    ShellSlot m_popup{QStringLiteral("account popup"), this};
    QString m_requestPopupCode;
    // Popups asked for while one is open, shown one after the other.
    QList<QStringList> m_waitingPopups;
    bool m_isLockLoginSend = false;
    TimerSet m_timers;
};

} // namespace zel
