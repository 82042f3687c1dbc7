#pragma once

#include "app/view/kit/SymbolView.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class Event;
class MouseEvent;
}

namespace zel {

class LessonRow;
class SelectNewType;

// The library's lesson page in either form: the lessons of one book as rows, and the back,
// default-study, long-study and reset buttons (prevBtn, dStudyBtn, lStudyBtn, resetBtn) that act on
// the picked row (dimmed and deaf until one is picked). A lesson at progress 100 dims the
// default-study button, one at master 100 the long-study button; the default study asks how new
// words come first (unless in easy mode); a lesson without long-term cards says so instead of a
// long-term study; a reset goes up to the library, which confirms it. Every report is the bubbling
// LibraryView::LIB_CUSTOM_EVENT. The forms draw the page, make and place the rows and start the
// long-term study.
class LessonPage : public SymbolView {
public:
    static constexpr double DIMMED_ALPHA = 0.5;

    ~LessonPage() override;

    // Opens the new-word chooser on top of the page.
    void makeNewType();
    // Clears the rows of a lesson (a confirmed reset); a picked one stays picked, its buttons going by
    // the cleared figures.
    void resetRow(const QString& code);
    void dispose() override;

    const QList<std::shared_ptr<LessonRow>>& rows() const { return m_rows; }
    const std::shared_ptr<LessonRow>& selectedRow() const { return m_selectedRow; }
    const std::shared_ptr<SelectNewType>& chooser() const { return m_chooser; }

protected:
    // `canReset` false hides the reset button, which then takes no clicks.
    LessonPage(const QString& symbol, bool canReset);

    // Takes a filled row into the list, heard for its pick; the form places and adds it.
    void takeRow(const std::shared_ptr<LessonRow>& row);
    // Whether a row's click is a pick (the phone: not the end of a drag of the list).
    virtual bool isPick() const { return true; }
    // The long-term study of the picked lesson (it has long-term cards; long-term mode is set).
    virtual void startLongStudy(const LessonRow& row) = 0;
    // Lays the chooser out on the form's stage before it is added.
    virtual void placeChooser(SelectNewType& chooser) { Q_UNUSED(chooser); }
    // Sends a library event up with a lesson code.
    void report(const QString& eventName, const QString& code = {});

private:
    void onButton(rt::MouseEvent& event);
    void onRowOpen(rt::Event& event);
    void defaultStudy();
    void longStudy();
    void startSelected();
    void closeChooser();
    void onChooserOk();
    void onChooserClose();
    static void setActive(rt::DisplayObject& button, bool active);

    std::shared_ptr<rt::DisplayObject> m_prevBtn, m_dStudyBtn, m_lStudyBtn, m_resetBtn;
    QList<std::shared_ptr<rt::DisplayObject>> m_listened;
    QList<std::shared_ptr<LessonRow>> m_rows;
    std::shared_ptr<LessonRow> m_selectedRow;
    std::shared_ptr<SelectNewType> m_chooser;
    bool m_isPossibleLstudy = false;
};

} // namespace zel
