#pragma once

#include "korvane7/data/JsonReader.h"
#include "korvane7/viewComponent/Section.h"

#include <QList>
#include <QStringList>
#include <any>

namespace rt {
class Event;
}

namespace zel {

class MyPageRequestData;

// My page's view component. The pages report upward by one bubbling event
// (MypageView::EVENT with a CustomEventData) and this base turns each event name into a hook of the
// form or into a request; any other name is ignored. The hooks do nothing here.
class MyPage : public korvane7::Section {
public:
    // The view's instance name on the stage.
    static inline const QString VIEW_NAME = QStringLiteral("mypage");
    using Rows = QList<korvane7::JsonReader>;

    MyPage();

    virtual void goPrev() {}
    virtual void makeMain() {}
    virtual void makeNotice(const Rows& rows) { Q_UNUSED(rows); }
    virtual void makeMasterList(const Rows& rows) { Q_UNUSED(rows); }
    virtual void refreshInfo() {}
    virtual void changeScroll(int delta) { Q_UNUSED(delta); }
    virtual void changeNickOk() {}
    virtual void setMasterView(const Rows& rows) { Q_UNUSED(rows); }
    // [code, text]: a one-button popup whose code decides what OK does.
    virtual void popupOn(const QStringList& list) { Q_UNUSED(list); }
    void dispose() override;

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
    void removeEvents();

    static void send(const QString& name, std::any body = {});
    bool isDisposed() const { return m_disposed; }

private:
    void onEvent(rt::Event& event);

    bool m_disposed = false;
    bool m_hearing = false;
};

} // namespace zel
