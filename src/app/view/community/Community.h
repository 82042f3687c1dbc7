#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/kit/ScreenView.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace rt {
class DisplayObjectContainer;
}

namespace zel {

class FriendList;
class MemInfo;
class ViewVer2;
class WritePage;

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

    // The pages both forms hold (each form places them in its own layers), the page the member is
    // on, from which Back starts, and the back stack of page names, newest first.
    const std::shared_ptr<ViewVer2>& view() const { return m_view; }
    const std::shared_ptr<WritePage>& writePage() const { return m_writePage; }
    const std::shared_ptr<WritePage>& updatePage() const { return m_updatePage; }
    const std::shared_ptr<FriendList>& friendList() const { return m_friendList; }
    const std::shared_ptr<MemInfo>& memInfo() const { return m_memInfo; }
    const std::shared_ptr<korvane7::Section>& currentSection() const { return m_currentSection; }
    const QStringList& prevSectionNameGrp() const { return m_prevSectionNameGrp; }

protected:
    // Disposes the page and forgets it, as the current page too when it was that.
    template <class Page>
    void dropPage(std::shared_ptr<Page>& page) {
        if (!page) return;
        page->dispose();
        if (m_currentSection == page) m_currentSection.reset();
        page.reset();
    }
    void disposeView();
    void disposeUpdatePage();
    void disposeMemInfo();
    // The edit page of the record (the one last opened when none) in `layer`; it becomes current.
    void openUpdatePage(const CommuListData* record, rt::DisplayObjectContainer& layer);

    std::shared_ptr<ViewVer2> m_view;
    std::shared_ptr<WritePage> m_writePage;
    std::shared_ptr<WritePage> m_updatePage;
    std::shared_ptr<FriendList> m_friendList;
    std::shared_ptr<MemInfo> m_memInfo;
    std::shared_ptr<korvane7::Section> m_currentSection;
    QStringList m_prevSectionNameGrp;
    QString m_requestMemIdx;

private:
    void goWrite(bool comment);
};

} // namespace zel
