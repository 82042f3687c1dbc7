/*
 * Builds the view and ties each notification to one of its methods, turning the note's body into a
 * number, rows or strings on the way. The fallbacks passed for the body are 0 for the scroll and
 * empty lists for the others.
 */
#include "app/view/mypage/MyPageMediator.h"

#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/consts/BaseView.h"
#include "app/consts/MypageView.h"
#include "app/consts/ZelCMD.h"
#include "app/view/mypage/MyPage.h"

namespace zel {

MyPageMediator::MyPageMediator() : AppMediator(NAME) {
    m_view = addSection(ScreenTable::makeViewAs<MyPage>(ContentsType::MYPAGE));
    MyPage& view = *m_view;
    // The handlers capture a plain reference to the object m_view owns, so m_view must keep that
    // object for as long as they can run.
    on(ZelCMD::REFRESH_USER_INFO, [&view] { view.refreshInfo(); });
    on(BaseView::PRESS_PREV, [&view] { view.goPrev(); });
    on(BaseView::SET_DELTA, [&view](const NoteReader& body) { view.changeScroll(body.intOr(0)); });
    on(MypageView::MAKE_MAIN, [&view] { view.makeMain(); });
    on(MypageView::MAKE_NOTICE, [&view](const NoteReader& body) { view.makeNotice(body.recordOr<MyPage::Rows>({})); });
    on(MypageView::CHANGE_NICK_OK, [&view] { view.changeNickOk(); });
    on(MypageView::POPUP, [&view](const NoteReader& body) { view.popupOn(body.recordOr<QStringList>({})); });
    on(MypageView::MASTER_CARD_LIST, [&view](const NoteReader& body) { view.makeMasterList(body.recordOr<MyPage::Rows>({})); });
    on(MypageView::MASTER_CARD_VIEW, [&view](const NoteReader& body) { view.setMasterView(body.recordOr<MyPage::Rows>({})); });
    // m_view keeps its pointer after this, so the references in the other handlers stay valid.
    on(MypageView::DISPOSE, [&view] { view.dispose(); });
}

} // namespace zel
