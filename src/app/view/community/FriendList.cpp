#include "app/view/community/FriendList.h"

#include "app/ZelCtrl.h"
#include "app/consts/UrlList.h"
#include "app/model/module/ServiceRequest.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/view/community/FriendRow.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/TouchScroller.h"

#include <QStringList>

namespace zel {

FriendList::FriendList() : SymbolView(NAME) {
    sectionName = NAME;
    setName(QStringLiteral("friendList"));
    m_zeroFriend = part(QStringLiteral("zeroFriend"));
    m_zeroFriend->setVisible(false);
    m_container = std::make_shared<rt::Sprite>();
    m_container->setName(QStringLiteral("rows"));
}

FriendList::~FriendList() = default;

void FriendList::requestList() {
    // The reply replaces the run's list of followed members whether or not the page still stands.
    std::weak_ptr<FriendList> page = sharedAs<FriendList>();
    ServiceRequest(UrlList::COMMUNITY_F_LIST)
        .set(QStringLiteral("MemIdx"), QString::number(ZelCtrl::gi().memIdx))
        .dated()
        .sendUnowned([page](const ServiceReply& reply) {
            const korvane7::JsonReader table = reply[QStringLiteral("Table")];
            QStringList followed;
            for (qsizetype i = 0; i < table.size(); ++i) followed << table.at(i)[QStringLiteral("MemIdx")].asText(QStringLiteral(""));
            if (auto alive = page.lock(); alive && !alive->isDisposed()) alive->showRows(table);
            ZelCtrl::gi().friendList = followed.join(QLatin1Char(','));
        });
}

void FriendList::showRows(const korvane7::JsonReader& table) {
    if (table.size() == 0) {
        m_zeroFriend->setVisible(true);
        return;
    }
    double y = 0;
    for (qsizetype i = 0; i < table.size(); ++i) {
        auto row = std::make_shared<FriendRow>();
        row->setData(table.at(i));
        row->setPosition(0, y);
        m_container->addChild(row);
        m_rows.append(row);
        y += row->rowHeight() + ROW_GAP;
    }
    m_scroller = std::make_shared<rt::TouchScroller>();
    m_scroller->setName(QStringLiteral("scroller"));
    // The desktop form shows the phone's list in the same window until it has a layout of its own.
    const SettingTouchScroll::Viewport window{0, 128, 750, 1117};
    SettingTouchScroll::setDefault(*m_scroller, m_container, *this, window, window);
    const ZelCtrl& ctrl = ZelCtrl::gi();
    if (ctrl.isScrollYperSave) {
        m_scroller->setPercentY(ctrl.scrollYper);
        m_scroller->_kell_goMover();
    }
}

void FriendList::dispose() {
    if (isDisposed()) return;
    for (const auto& row : m_rows) row->dispose();
    m_rows.clear();
    if (m_scroller) m_scroller->removeAllListeners();
    m_scroller.reset();
    SymbolView::dispose();
}

} // namespace zel
