/*
 * Binds the community screen to the app's notifications: the constructor builds one view,
 * registers it as a section and ties each notification to a handler that unpacks the body and
 * calls the view.
 */
#include "app/view/community/CommunityMediator.h"

#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/view/community/Community.h"

namespace zel {

CommunityMediator::CommunityMediator() : AppMediator(NAME) {
    m_view = addSection(ScreenTable::makeViewAs<Community>(ContentsType::COMMUNITY));
    // The handlers capture this reference, not a shared pointer, so they rely on m_view to keep
    // the screen alive.
    Community& view = *m_view;
    // A body without a row list becomes an empty list, which updateComment reads as a post that is
    // gone.
    const auto rows = [](const NoteReader& body) { return body.recordOr<CommuListData::List>({}); };
    on(BaseView::PRESS_PREV, [&view] { view.prevReturnBack(); });
    on(BaseView::SET_DELTA, [&view](const NoteReader& body) { view.changeScroll(body.intOr(0)); });
    on(CommunityView::MAKE_COMM_LIST, [&view, rows](const NoteReader& body) { view.makeListPage(rows(body)); });
    on(CommunityView::ADD_COMM_LIST, [&view, rows](const NoteReader& body) { view.addNextList(rows(body)); });
    on(CommunityView::MAKE_COMMENT_LIST, [&view, rows](const NoteReader& body) { view.updateComment(rows(body)); });
    on(CommunityView::UPDATE_LIKE, [&view] { view.updateLike(); });
    on(CommunityView::POPUP, [this](const NoteReader& body) {
        sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, body.text()));
    });
    // A refused save leaves the form open: the popup shows the reason, then writeAddEvent calls
    // addEvents() on the form.
    on(CommunityView::INSERT_FAIL, [&view](const NoteReader& body) {
        view.popupOn(body.text());
        view.writeAddEvent();
    });
    on(CommunityView::INSERT_REPLY_FAIL, [&view](const NoteReader& body) {
        view.popupOn(body.text());
        view.viewAddEvent();
    });
    on(CommunityView::INSERT_OK, [&view] { view.insertOk(); });
    on(CommunityView::DELETE_FAIL, [&view](const NoteReader& body) { view.popupOn(body.text()); });
    on(CommunityView::DISPOSE, [&view] { view.dispose(); });
}

} // namespace zel
