#pragma once

#include "app/model/vo/LibraryListData.h"
#include "app/view/kit/ScreenView.h"
#include "app/view/kit/ShellSlot.h"

#include <QString>
#include <memory>

namespace zel {

class CommonPopup;

// The lesson library's view component: the pages report by one bubbling event type
// (LibraryView::LIB_CUSTOM_EVENT), and this base asks for the lists they select, runs the long-term
// readiness check, starts a lesson and confirms a lesson reset. The forms decide which page is shown
// where.
class Library : public ScreenView {
public:
    // The view's instance name on the stage.
    static inline const QString VIEW_NAME = QStringLiteral("library");

    using Rows = LibraryListData::Rows;

    Library();
    ~Library() override;

    // Called by the mediator; the base does nothing in the first four.
    virtual void makeCategory() {}
    virtual void makeBook(const Rows& rows) { Q_UNUSED(rows); }
    virtual void makeLesson(const Rows& rows) { Q_UNUSED(rows); }
    virtual void changeScroll(int delta) { Q_UNUSED(delta); }
    // Back with the reset confirmation open answers it "no"; otherwise the form goes one page back.
    void prevReturnBack();
    // The readiness check said yes: the kept lesson starts.
    void possibleLstudy();
    // The desktop form hands a guest's study choice to its lesson page; the phone form has none.
    virtual void makeNewType() {}
    void dispose() override;

    std::shared_ptr<CommonPopup> popup() const;

    // The last book title a book row reported (the desktop form titles its lesson page with it).
    QString bookName = QStringLiteral("");
    // The lesson waiting to be started or reset.
    QString keepLessonIdx;

protected:
    // One page back, by the form's own pages.
    virtual void goBack() {}
    // A category or sub-category was chosen: the form keeps what its category page shows.
    virtual void leavingCategories() {}
    // The books of this category or sub-category code are asked for.
    virtual void listChosen(const QString& code) { Q_UNUSED(code); }
    // The reset of the lesson was confirmed and asked for (the desktop clears its row at once).
    virtual void resetConfirmed(const QString& lessonIdx) { Q_UNUSED(lessonIdx); }

private:
    void selectLesson(const QString& lessonIdx);
    void checkLongStudy(const QString& lessonIdx);
    void askReset(const QString& lessonIdx);
    void resetAnswered();

    ShellSlot m_popup{QStringLiteral("reset confirmation"), this};
};

} // namespace zel
