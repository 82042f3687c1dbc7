#pragma once

#include "app/view/kit/PageHost.h"
#include "app/view/library/Library.h"

namespace zel {

class LibBookListDesktop;
class LibLessonDesktop;

// The library's desktop form beside the left menu: one page at a time (categories, books, lessons)
// with a back stack of page names, the newest first. Only the category page carries a section name,
// so back from the lessons shows the same books again (from the kept rows, no request), back from the
// books the categories, and back from the categories the main menu. The wheel goes to the list shown;
// a confirmed reset clears the lesson's row at once.
class LibraryDesktop : public Library {
public:
    LibraryDesktop();
    ~LibraryDesktop() override;

    void makeCategory() override;
    void makeBook(const Rows& rows) override;
    void makeLesson(const Rows& rows) override;
    void changeScroll(int delta) override;
    void dispose() override;

    const std::shared_ptr<korvane7::Section>& currentSection() const { return m_pages.current(); }
    const QStringList& prevSectionNameGrp() const { return m_pages.names(); }
    const QString& categoryCode() const { return m_categoryCode; }

protected:
    void goBack() override;
    void listChosen(const QString& code) override;
    void resetConfirmed(const QString& lessonIdx) override;

private:
    LibBookListDesktop* shownBooks() const;
    LibLessonDesktop* shownLessons() const;

    PageHost m_pages{*this};
    Rows m_dataBook;
    QString m_categoryCode;
};

} // namespace zel
