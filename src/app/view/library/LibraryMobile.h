#pragma once

#include "app/view/library/Library.h"

#include <QStringList>
#include <memory>

namespace zel {

class CommonPopup;
class LibBookList;
class LibCategory;
class LibLesson;

// The library's phone form: one page at a time (categories, books, lessons) with a back stack of
// page names, the most recent first. Only the category page carries a section name, so back from
// the lessons shows the same books again (from the kept rows, no request), back from the books the
// categories, and back from the categories the main menu. A lesson reset is confirmed first.
class LibraryMobile : public Library {
public:
    LibraryMobile();
    ~LibraryMobile() override;

    void makeCategory() override;
    void makeBook(const Rows& rows) override;
    void makeLesson(const Rows& rows) override;
    void prevReturnBack() override;
    void dispose() override;

    const std::shared_ptr<korvane7::Section>& currentSection() const { return m_current; }
    const QStringList& prevSectionNameGrp() const { return m_prevSectionNameGrp; }
    const std::shared_ptr<CommonPopup>& popup() const { return m_popup; }
    bool isOpenRowCate2() const { return m_isOpenRowCate2; }

protected:
    void selectCate(const QString& code) override;
    void selectSubCate(const QString& code) override;
    void selectBook(const QString& code) override;
    void selectLesson(const QString& lessonIdx) override;
    void resetLesson(const QString& lessonIdx) override;

private:
    void show(const std::shared_ptr<korvane7::Section>& page);
    void rememberRow2();
    void onPopupOk();
    void onPopupCancel();
    void closePopup(bool ok);

    std::shared_ptr<LibCategory> m_category;
    std::shared_ptr<LibBookList> m_book;
    std::shared_ptr<LibLesson> m_lesson;
    std::shared_ptr<korvane7::Section> m_current;
    std::shared_ptr<CommonPopup> m_popup;
    QStringList m_prevSectionNameGrp;
    Rows m_dataBook;
    bool m_isOpenRowCate2 = false;
};

} // namespace zel
