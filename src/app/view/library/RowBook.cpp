#include "app/view/library/RowBook.h"

#include "app/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/view/vComponent/SymbolView.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

RowBook::RowBook() {
    SymbolParts::build(*this, SYMBOL);
    m_titleTf = SymbolParts::require<rt::TextField>(*this, SYMBOL, QStringLiteral("titleTf"));
    m_infoTf = SymbolParts::require<rt::TextField>(*this, SYMBOL, QStringLiteral("infoTf"));
    m_bookMc = SymbolParts::require<rt::MovieClip>(*this, SYMBOL, QStringLiteral("bookMc"));
    m_startBtnMc = SymbolParts::require<rt::MovieClip>(*this, SYMBOL, QStringLiteral("startBtnMc"));
    m_spot = SymbolParts::require<rt::DisplayObject>(*this, SYMBOL, QStringLiteral("spot"));
    setMouseChildren(false);
    setButtonMode(true);
}

void RowBook::setData(const korvane7::JsonReader& row, uint colour) {
    m_bookName = row[QStringLiteral("BookNm")].asText(QStringLiteral(""));
    m_code = row[QStringLiteral("BookIdx")].asText(QStringLiteral(""));
    setName(QStringLiteral("book") + m_code);
    m_titleTf->setText(m_bookName);
    // A long title is set smaller until it fits its field.
    if (m_titleTf->textWidth() > m_titleTf->width()) TfAsister::sizeDown(*m_titleTf, m_bookName);
    m_infoTf->setText(QStringLiteral("(총 ") + QString::number(row[QStringLiteral("WordCnt")].asInt()) + QStringLiteral("단어)"));
    const int frame = static_cast<int>(std::clamp<uint>(colour, 1, COLOURS));
    m_bookMc->gotoAndStop(frame);
    m_startBtnMc->gotoAndStop(frame);
    m_spot->setVisible(ZelCtrl::gi().getStudyLibrary(2, m_bookName));
}

void RowBook::dispose() {
    m_titleTf.reset();
    m_infoTf.reset();
    m_bookMc.reset();
    m_startBtnMc.reset();
    m_spot.reset();
    Book::dispose();
}

} // namespace zel
