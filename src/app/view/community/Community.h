#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/kit/ScreenView.h"

#include <QString>

namespace zel {

// The community screen's view component: the pages report by one bubbling event type
// (CommunityView::COMMU_CUSTOM_EVENT) and this base turns each page event into a board request, a
// popup or one of the hooks its forms fill.
class Community : public ScreenView {
public:
    static inline const QString VIEW_NAME = QStringLiteral("community");

    Community();
    ~Community() override;

    // The hooks the forms fill (the base does nothing).
    virtual void makeListPage(const CommuListData::List& rows) { Q_UNUSED(rows); }
    virtual void addNextList(const CommuListData::List& rows) { Q_UNUSED(rows); }
    virtual void makeWritePage() {}
    virtual void makeViewPage(const CommuListData* record) { Q_UNUSED(record); }
    virtual void makeUpdatePage(const CommuListData* record) { Q_UNUSED(record); }
    virtual void makeMemInfo(const QString& memIdx) { Q_UNUSED(memIdx); }
    virtual void makeMyList(unsigned kind, const QString& memIdx) { Q_UNUSED(kind); Q_UNUSED(memIdx); }
    virtual void makeMyFriendList() {}
    virtual void prevReturnBack() {}
    virtual void changeScroll(int delta) { Q_UNUSED(delta); }
    virtual void updateLike() {}
    virtual void writeAddEvent() {}
    virtual void viewAddEvent() {}
    virtual void insertOk() {}
    virtual void updateComment(const CommuListData::List& rows) { Q_UNUSED(rows); }
    virtual void changeTitle(const QString& title) { Q_UNUSED(title); }
    void popupOn(const QString& text);

    // The record last opened for viewing or editing.
    CommuListData keepLastViewData;

private:
    void goWrite(bool comment);
};

} // namespace zel
