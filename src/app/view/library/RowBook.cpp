/*
 * Fills one book tile from its record and reports the tile when it is chosen. setData has to come
 * before choose, because it stores the name and code that choose sends. The two forms share this
 * code: parts found in only one drawing are optional and tested before use.
 */
#include "app/view/library/RowBook.h"

#include "app/view/common/HoverMark.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/LibraryView.h"
#include "korvane7/event/CustomEvent.h"
#include "app/model/module/TfAsister.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

namespace {

// A description longer than its box ends in "…" after the last character that fits.
void fitDescription(rt::TextField& field, QString text) {
    // Each pass shortens text itself, while the ellipsis goes only into the field, so the marks
    // never pile up: "abcd" is tried as "abc…", then "ab…". Trimming keeps a space or line break
    // from standing before the mark. If nothing fits, the loop ends on empty text with the mark
    // alone.
    field.setText(text);
    while (field.textHeight() > field.height() && !text.isEmpty()) {
        text.chop(1);
        field.setText(text.trimmed() + QStringLiteral("…"));
    }
}

} // namespace

QString RowBook::symbol() {
    return ZelCtrl::gi().isMobile ? QStringLiteral("RowBook") : QStringLiteral("RowBookDesktop");
}

RowBook::RowBook() : Book(symbol()) {
    m_titleTf = part<rt::TextField>(QStringLiteral("titleTf"));
    m_infoTf = part<rt::TextField>(QStringLiteral("infoTf"));
    m_bookMc = part<rt::MovieClip>(QStringLiteral("bookMc"));
    m_startBtnMc = part<rt::MovieClip>(QStringLiteral("startBtnMc"));
    m_spot = part<rt::DisplayObject>(QStringLiteral("spot"));
    // Stays null when the drawing has no such field; setData then skips the description.
    m_mentTf = optionalPart<rt::TextField>(QStringLiteral("mentTf"));
    if (const auto hover = optionalPart(QStringLiteral("hover")))
        m_hover = std::make_unique<HoverMark>(*this, hover);
    // With its children out of mouse handling, a click has the tile itself as its target,
    // whichever part lies under the pointer.
    setMouseChildren(false);
    setButtonMode(true);
}

RowBook::~RowBook() = default;

void RowBook::setData(const korvane7::JsonReader& row, uint colour) {
    m_bookName = row[QStringLiteral("BookNm")].asText(QStringLiteral(""));
    m_code = row[QStringLiteral("BookIdx")].asText(QStringLiteral(""));
    setName(QStringLiteral("book") + m_code);
    m_titleTf->setText(m_bookName);
    // A long title is set smaller until it fits its field.
    if (m_titleTf->textWidth() > m_titleTf->width()) TfAsister::sizeDown(*m_titleTf, m_bookName);
    m_infoTf->setText(QStringLiteral("(총 ") + QString::number(row[QStringLiteral("WordCnt")].asInt()) + QStringLiteral("단어)"));
    // Frames count from 1, so a colour of 0 shows frame 1 and one above COLOURS shows the last
    // colour.
    const int frame = static_cast<int>(std::clamp<uint>(colour, 1, COLOURS));
    m_bookMc->gotoAndStop(frame);
    m_startBtnMc->gotoAndStop(frame);
    // The recent book is looked up by its title, not by its code.
    m_spot->setVisible(ZelCtrl::gi().getStudyLibrary(2, m_bookName));
    // The desktop tile's description, "^" marking its line breaks.
    if (m_mentTf) fitDescription(*m_mentTf, row[QStringLiteral("BookInfo")].asText(QStringLiteral("")).replace(QLatin1Char('^'), QLatin1Char('\n')));
}

void RowBook::choose() {
    ZelCtrl::gi().lastSelectBook = m_bookName;
    korvane7::CustomEvent name(LibraryView::LIB_CUSTOM_EVENT,
                               korvane7::CustomEventData(LibraryView::EVENT_SAVE_BOOK_NAME, m_titleTf->text()));
    // The title goes first: the library answers the second event by requesting the lessons, and
    // its bookName should be set by then.
    dispatchEvent(name);
    korvane7::CustomEvent select(LibraryView::LIB_CUSTOM_EVENT, korvane7::CustomEventData(LibraryView::EVENT_SELECT_BOOK, m_code));
    dispatchEvent(select);
}

void RowBook::dispose() {
    // The hover mark was built on this tile and one of its parts, so it goes first. setData and
    // choose use the parts unchecked and must not be called after this.
    m_hover.reset();
    m_mentTf.reset();
    m_titleTf.reset();
    m_infoTf.reset();
    m_bookMc.reset();
    m_startBtnMc.reset();
    m_spot.reset();
    Book::dispose();
}

} // namespace zel
