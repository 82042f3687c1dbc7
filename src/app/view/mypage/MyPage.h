#pragma once

#include "app/view/kit/ScreenView.h"
#include "app/view/kit/ShellSlot.h"
#include "korvane7/data/JsonReader.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace zel {

class CommonPopup;
class MyPageFieldPage;
class MyPageRequestData;

// My page's view component. The pages report upward by one bubbling event
// (MypageView::EVENT with a CustomEventData) and this base turns each event name into a hook of the
// form or into a request; any other name is ignored. It shows one popup at a time, whose code
// (MyPagePopupCode) decides what its OK does: a code of the nickname, password or withdrawal page
// goes back to that page when it is open. The hooks do nothing here.
class MyPage : public ScreenView {
public:
    // The view's instance name on the stage.
    static inline const QString VIEW_NAME = QStringLiteral("mypage");
    using Rows = QList<korvane7::JsonReader>;

    MyPage();
    ~MyPage() override;

    virtual void goPrev() {}
    virtual void makeMain() {}
    virtual void makeNotice(const Rows& rows) { Q_UNUSED(rows); }
    virtual void makeMasterList(const Rows& rows) { Q_UNUSED(rows); }
    virtual void refreshInfo() {}
    virtual void changeScroll(int delta) { Q_UNUSED(delta); }
    virtual void changeNickOk() {}
    virtual void setMasterView(const Rows& rows) { Q_UNUSED(rows); }
    // [code, text]: a one-button popup in place of the one open.
    void popupOn(const QStringList& list);
    void dispose() override;

    std::shared_ptr<CommonPopup> popup() const;
    const QString& popupCode() const { return m_popupCode; }

protected:
    virtual void makeProfile() {}
    virtual void makeChangeCha() {}
    virtual void makeChangenNick() {}
    virtual void makeChangePw() {}
    virtual void makeMemberOut() {}
    // The profile page with its avatar (the phone form's way to the nickname, password and
    // withdrawal pages).
    virtual void makeProfilePage() {}
    virtual void requestData(const MyPageRequestData& record);
    // The form puts the popup over the page in view.
    virtual void placePopup(CommonPopup& popup) { Q_UNUSED(popup); }
    // The open page that a popup code goes back to, or null.
    virtual MyPageFieldPage* fieldPageFor(const QString& code) const {
        Q_UNUSED(code);
        return nullptr;
    }
    // Closes the popup and does what its code asks (a back key answers it as its OK does).
    void answerPopup();

private:
    void closePopup();

    ShellSlot m_popup{QStringLiteral("my page popup"), this};
    QString m_popupCode;
};

} // namespace zel
