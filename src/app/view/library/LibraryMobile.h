#pragma once

#include "app/view/kit/PageHost.h"
#include "app/view/library/Library.h"

#include <QStringList>
#include <memory>

namespace zel {

class LibBookList;
class LibCategory;
class LibLesson;

// The library's phone form: one page at a time (categories, books, lessons) with a back stack of
// page names, the most recent first. Only the category page carries a section name, so back from
// the lessons shows the same books again (from the kept rows, no request), back from the books the
// categories, and back from the categories the main menu.
class LibraryMobile : public Library {
public:
    LibraryMobile();
    ~LibraryMobile() override;

    void makeCategory() override;
    void makeBook(const Rows& rows) override;
    void makeLesson(const Rows& rows) override;
    void dispose() override;

    const std::shared_ptr<korvane7::Section>& currentSection() const { return m_pages.current(); }
    const QStringList& prevSectionNameGrp() const { return m_pages.names(); }
    bool isOpenRowCate2() const { return m_isOpenRowCate2; }

protected:
    void goBack() override;
    void leavingCategories() override;

private:
    PageHost m_pages{*this};
    std::shared_ptr<LibCategory> m_category;
    Rows m_dataBook;
    bool m_isOpenRowCate2 = false;
};

} // namespace zel
