/*
 * Fills one card from a service row and turns a click on it into two bubbling events. The
 * constructor fetches the drawn parts and starts listening, setData writes the texts and settles
 * which board index the card stands for, and onView sends that index up. The index is all that
 * passes from the row to the click, so setData has to run before a click can name a post.
 */
#include "app/view/community/MyListRow.h"

#include "app/consts/CommunityView.h"
#include "app/model/module/ReplaceCode.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/CommuListData.h"
#include "app/view/community/PostPreview.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

MyListRow::MyListRow() : SymbolView(SYMBOL) {
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    m_dateTf = part<rt::TextField>(QStringLiteral("dateTf"));
    m_contentTf = part<rt::TextField>(QStringLiteral("contentTf"));
    m_goViewBtn = part(QStringLiteral("goViewBtn"));
    TfAsister::sizeAndLetterSpacing(*m_dateTf, 13, -0.1);
    TfAsister::sizeAndLetterSpacing(*m_nickTf, 14, -0.6);
    TfAsister::sizeAndLetterSpacing(*m_contentTf, 14, -0.1);
    m_goViewBtn->addEventListener(rt::MouseEvent::CLICK, this, &MyListRow::onView);
    m_listening = true;
}

MyListRow::~MyListRow() = default;

void MyListRow::setData(const korvane7::JsonReader& row) {
    // A non-empty BoardIdx_P wins, so a row with BoardIdx 57 and BoardIdx_P 12 opens post 12 but
    // is still named row57. With an empty one the row's own index serves for both.
    const QString post = row[QStringLiteral("BoardIdx_P")].asText(QStringLiteral(""));
    m_bIdx = post.isEmpty() ? row[QStringLiteral("BoardIdx")].asText(QStringLiteral("")) : post;
    setName(QStringLiteral("row") + row[QStringLiteral("BoardIdx")].asText(QStringLiteral("")));
    m_nickTf->setText(row[QStringLiteral("NickNm")].asText(QStringLiteral("")));
    m_dateTf->setText(row[QStringLiteral("RegDt")].asText(QStringLiteral("")));
    const QString stored = row[QStringLiteral("Content")].asText(QStringLiteral(""));
    PostPreview::show(*m_contentTf, ReplaceCode::decode(stored), ReplaceCode::decodeArray(stored), PREVIEW_LINES,
                      PostPreview::Cut::AtLimit, MORE);
}

void MyListRow::onView() {
    if (isDisposed()) return;
    // Keeps the card alive through both dispatches, whatever the listeners of the first one let go
    // of.
    auto self = sharedAs<MyListRow>();
    rt::Event keep(CommunityView::EVENT_KEEP_MYROW, true);
    dispatchEvent(keep);
    CommuListData post;
    post.boardIdx = m_bIdx;
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(CommunityView::EVENT_GO_VIEW, post));
    dispatchEvent(event);
}

void MyListRow::dispose() {
    // The flag keeps a repeated dispose from removing the listener twice.
    if (m_listening) m_goViewBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MyListRow::onView);
    m_listening = false;
    SymbolView::dispose();
}

} // namespace zel
