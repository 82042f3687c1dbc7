#pragma once

#include "app/view/library/Book.h"

#include <QString>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

class HoverMark;

// One book of the grid: its title, "(총 N단어)", the book picture and start badge in the row's
// colour, and a spot when it is the book of the member's most recent lesson. Taps anywhere on it.
class RowBook : public Book {
public:
    // The drawing of the run's form: the desktop's also shows the book's description and an over look.
    static QString symbol();

    RowBook();
    ~RowBook() override;

    void setData(const korvane7::JsonReader& row, uint colour) override;
    // The book was chosen (its page heard the click): keeps its name as the library's selection and
    // reports its title, then its code, up to the library.
    void choose();
    void dispose() override;

    const QString& code() const { return m_code; }
    const QString& bookName() const { return m_bookName; }
    const std::shared_ptr<rt::TextField>& titleTf() const { return m_titleTf; }
    const std::shared_ptr<rt::TextField>& infoTf() const { return m_infoTf; }
    const std::shared_ptr<rt::MovieClip>& bookMc() const { return m_bookMc; }
    const std::shared_ptr<rt::DisplayObject>& spot() const { return m_spot; }

private:
    std::shared_ptr<rt::TextField> m_titleTf;
    std::shared_ptr<rt::TextField> m_infoTf;
    std::shared_ptr<rt::MovieClip> m_bookMc;
    std::shared_ptr<rt::MovieClip> m_startBtnMc;
    std::shared_ptr<rt::DisplayObject> m_spot;
    std::shared_ptr<rt::TextField> m_mentTf;
    std::unique_ptr<HoverMark> m_hover;
    QString m_code;
    QString m_bookName;
};

} // namespace zel
