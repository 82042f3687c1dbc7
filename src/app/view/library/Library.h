#pragma once

#include "app/model/vo/LibraryListData.h"
#include "korvane7/viewComponent/Section.h"

#include <QString>
#include <any>

namespace rt {
class Event;
}

namespace zel {

// The lesson library's view component: the pages report by one bubbling event type
// (LibraryView::LIB_CUSTOM_EVENT) and this base turns them into the hooks its forms fill, and runs
// the long-term readiness check. The forms decide which page is shown.
class Library : public korvane7::Section {
public:
    // The view's instance name on the stage.
    static inline const QString VIEW_NAME = QStringLiteral("library");

    using Rows = LibraryListData::Rows;

    Library();

    // Called by the mediator; the base does nothing in the first five.
    virtual void makeCategory() {}
    virtual void makeBook(const Rows& rows) { Q_UNUSED(rows); }
    virtual void makeLesson(const Rows& rows) { Q_UNUSED(rows); }
    virtual void prevReturnBack() {}
    virtual void changeScroll(int delta) { Q_UNUSED(delta); }
    // The readiness check said yes: the kept lesson starts.
    void possibleLstudy();
    // The desktop form hands a guest's study choice to its lesson page; the phone form has none.
    virtual void makeNewType() {}
    void dispose() override;

    // The last book title a book row reported (the desktop form titles its lesson page with it).
    QString bookName = QStringLiteral("");
    // The lesson waiting to be started or reset.
    QString keepLessonIdx;

protected:
    virtual void selectCate(const QString& code) { Q_UNUSED(code); }
    virtual void selectSubCate(const QString& code) { Q_UNUSED(code); }
    virtual void selectBook(const QString& code) { Q_UNUSED(code); }
    virtual void selectLesson(const QString& lessonIdx) { Q_UNUSED(lessonIdx); }
    virtual void resetLesson(const QString& lessonIdx) { Q_UNUSED(lessonIdx); }

    static void send(const QString& name, std::any body = {});
    bool isDisposed() const { return m_disposed; }

private:
    void onCustomEvent(rt::Event& event);
    void checkLongStudy(const QString& lessonIdx);

    bool m_disposed = false;
};

} // namespace zel
