#pragma once

#include "korvane7/data/JsonReader.h"

#include <QList>

namespace zel {

// The library proxy's last book list and lesson list: the reply rows as the service sent them.
class LibraryListData {
public:
    using Rows = QList<korvane7::JsonReader>;

    void setNewBook() { m_books.clear(); }
    void addBookList(const korvane7::JsonReader& row) { m_books.append(row); }
    // A new list holding the same rows.
    Rows getBookList() const { return m_books; }

    void setNewLesson() { m_lessons.clear(); }
    void addLessonList(const korvane7::JsonReader& row) { m_lessons.append(row); }
    Rows getLessonList() const { return m_lessons; }

private:
    Rows m_books;
    Rows m_lessons;
};

} // namespace zel
