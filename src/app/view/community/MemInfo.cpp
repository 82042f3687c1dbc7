/*
 * Presents one member and lets the viewer follow, unfollow or open that member's posts. The
 * constructor picks a layout by form and hooks up the buttons; setData then fills in the texts,
 * builds the centred level line and adds the figure. m_memIdx, set there, is what the follow
 * handlers and the posts event work with, so the follow buttons do nothing before it. The followed
 * state lives both in the visible button and in ZelCtrl's shared comma list, and each handler
 * changes the two together.
 */
#include "app/view/community/MemInfo.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/model/CommunityProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/LimitFunction.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/LevelData.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "app/view/community/CommunityViewData.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

#include <QRectF>
#include <QStringList>

namespace zel {

namespace {

// The card's drawing and the numbers of its level line and figure, by form.
struct Layout {
    // Goes to SymbolView's constructor, so the form is settled before any part is looked up.
    QString symbol;
    double stoneSize;
    double stoneRise; // the stones stand this far above the top of "Lv."
    double lvGap;     // "Lv." after the stones
    // The corner places the figure in the card; width and height are passed to setYourEmblems.
    QRectF avatar;
};

const Layout& layout() {
    // Both layouts are built on first use and live on, so the returned reference stays valid.
    static const Layout phone{MemInfo::NAME, MemInfo::STONE_SIZE, 3, 23, QRectF(275, 430, 200, 240)};
    static const Layout desktop{QStringLiteral("MemInfoDesktop"), 16, 1, 13, QRectF(560, 306, 160, 192)};
    return ZelCtrl::gi().isMobile ? phone : desktop;
}

} // namespace

MemInfo::MemInfo(bool isCommunity) : SymbolView(layout().symbol), m_isCommunity(isCommunity) {
    sectionName = NAME;
    setName(QStringLiteral("memInfo"));
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    m_lvTf = part<rt::TextField>(QStringLiteral("lvTf"));
    m_rankTf = part<rt::TextField>(QStringLiteral("rankTf"));
    m_birthTf = part<rt::TextField>(QStringLiteral("birthTf"));
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_memWriteListBtn = part(QStringLiteral("memWriteListBtn"));
    m_addFriendBtn = part(QStringLiteral("addFriendBtn"));
    m_removeFriendBtn = part(QStringLiteral("removeFriendBtn"));
    m_black60Bg = part(QStringLiteral("black60Bg"));
    m_levelCon = std::make_shared<rt::Sprite>();
    m_levelCon->setName(QStringLiteral("levelCon"));
    addChild(m_levelCon);
    // Sets a definite starting state with the follow button showing; setData changes it if the
    // member is in the list.
    showFollowed(false);
    m_closeBtn->addEventListener(rt::MouseEvent::CLICK, this, &MemInfo::onClose);
    m_memWriteListBtn->addEventListener(rt::MouseEvent::CLICK, this, &MemInfo::onPosts);
    m_addFriendBtn->addEventListener(rt::MouseEvent::CLICK, this, &MemInfo::onFollow);
    m_removeFriendBtn->addEventListener(rt::MouseEvent::CLICK, this, &MemInfo::onUnfollow);
    m_listening = true;
}

MemInfo::~MemInfo() = default;

// Appends without looking for duplicates. An empty list gives a leading comma: "" with 7 becomes
// ",7", and adding 12 makes it ",7,12".
QString MemInfo::addFriend(const QString& list, const QString& memIdx) {
    return list + QLatin1Char(',') + memIdx;
}

// Compares whole entries, so removing 7 leaves 17 alone, and takes out the first match only. Empty
// entries survive the split and join: ",7,12" without 7 is ",12". An unknown member returns the
// list unchanged.
QString MemInfo::removeFriend(const QString& list, const QString& memIdx) {
    QStringList parts = list.split(QLatin1Char(','));
    const qsizetype at = parts.indexOf(memIdx);
    if (at < 0) return list;
    parts.removeAt(at);
    return parts.join(QLatin1Char(','));
}

// Keeps exactly one of the two buttons visible, in step with m_followed.
void MemInfo::showFollowed(bool followed) {
    m_followed = followed;
    m_addFriendBtn->setVisible(!followed);
    m_removeFriendBtn->setVisible(followed);
}

// Meant for one call per card: stones and figure are added without removing earlier ones, and
// "Lv." moves from the card into m_levelCon.
void MemInfo::setData(const korvane7::JsonReader& row) {
    if (isDisposed()) return;
    ZelCtrl& ctrl = ZelCtrl::gi();
    m_memIdx = row[QStringLiteral("MemIdx")].asText(QStringLiteral(""));
    if (m_memIdx == QString::number(ctrl.memIdx)) {
        m_addFriendBtn->setAlpha(0.6);
        // Dimming alone would still let clicks through. The part is held as a plain DisplayObject,
        // so the cast is needed to reach the mouse switch.
        if (auto button = std::dynamic_pointer_cast<rt::InteractiveObject>(m_addFriendBtn)) button->setMouseEnabled(false);
    }
    // A null list becomes an empty one, so later edits start from a real string.
    if (ctrl.friendList.isNull()) ctrl.friendList = QStringLiteral("");
    if (ctrl.friendList.split(QLatin1Char(',')).contains(m_memIdx)) showFollowed(true);
    const LevelData level(row[QStringLiteral("LevelNm")].asText(QStringLiteral("")), row[QStringLiteral("LevelStep")].asText(QStringLiteral("")));
    TfAsister::setColor(*m_lvTf, CommunityViewData::getLvColor(level.levelStoneStep));
    m_nickTf->setText(row[QStringLiteral("NickNm")].asText(QStringLiteral("")));
    m_rankTf->setText(row[QStringLiteral("Ranking")].asText(QStringLiteral("")));
    m_birthTf->setText(row[QStringLiteral("BirthDt")].asText(QStringLiteral("")));
    const Layout& at = layout();
    const double advance = at.stoneSize - CommunityViewData::getLvStoneGap(level.levelStoneStep);
    double x = 0;
    for (uint i = 0; i < level.levelStoneCnt; ++i) {
        auto stone = std::make_shared<LevelStone>(level.levelStoneStep);
        stone->setWidth(at.stoneSize);
        stone->setHeight(at.stoneSize);
        stone->setPosition(x, -at.stoneRise);
        stone->setMouseEnabled(false);
        m_levelCon->addChild(stone);
        m_stones.append(stone);
        x += advance;
    }
    m_lvTf->setText(QStringLiteral("Lv.") + QString::number(level.levelNo));
    // The width has to follow the new text, as the centring below measures it.
    m_lvTf->setWidth(m_lvTf->textWidth() + 10);
    // Read before the field is moved to 0 inside m_levelCon; the container then takes over this
    // height in the card.
    const double lvY = m_lvTf->y();
    // Taking one advance back gives the last stone's start, so the gap counts from its right edge.
    // On the phone with an overlap of 8, three stones start at 0, 23 and 46, the last ends at 77,
    // and "Lv." stands at 77 + 23 = 100.
    m_lvTf->setPosition(m_stones.isEmpty() ? 0 : x - advance + at.stoneSize + at.lvGap, 0);
    m_levelCon->addChild(m_lvTf);
    const double width = m_lvTf->x() + m_lvTf->width();
    m_levelCon->setPosition(m_black60Bg->x() + (m_black60Bg->width() - width) / 2, lvY);
    m_cha = std::make_shared<Cha>(true);
    m_cha->setName(QStringLiteral("cha"));
    // Neither the figure nor its children take the mouse, so it gets no clicks of its own.
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    m_cha->setPosition(at.avatar.x(), at.avatar.y());
    addChild(m_cha);
    m_cha->setYourEmblems(row[QStringLiteral("EmblemInfoIdx")].asText(QStringLiteral("")), 0, 0, at.avatar.width(), at.avatar.height());
}

void MemInfo::onFollow() {
    // m_memIdx is empty until setData has run, and an empty number must reach neither the service
    // nor the list.
    if (isDisposed() || m_memIdx.isEmpty()) return;
    showFollowed(true);
    CommunityProxy::requestFriendship(m_memIdx, true);
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.friendList = addFriend(ctrl.friendList.isNull() ? QStringLiteral("") : ctrl.friendList, m_memIdx);
}

void MemInfo::onUnfollow() {
    if (isDisposed() || m_memIdx.isEmpty()) return;
    showFollowed(false);
    CommunityProxy::requestFriendship(m_memIdx, false);
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.friendList = removeFriend(ctrl.friendList, m_memIdx);
}

void MemInfo::onPosts() {
    if (isDisposed()) return;
    // Outside the community the notice is shown and the method ends before the limit is asked or
    // an event sent.
    if (!m_isCommunity) {
        ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, NOT_READY));
        return;
    }
    if (!LimitFunction::checkCommunity()) return;
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT,
                                korvane7::CustomEventData(CommunityView::EVENT_SHOW_MEM_WRITE, m_memIdx));
    dispatchEvent(event);
}

void MemInfo::onClose() {
    if (isDisposed()) return;
    // Holds the card through the dispatch: a listener may drop the last other reference, and
    // dispose still has to run on a living object.
    auto self = sharedAs<MemInfo>();
    rt::Event closed(rt::Event::CLOSE);
    dispatchEvent(closed); // the shell's slot lets go of the card
    dispose();
}

void MemInfo::dispose() {
    if (isDisposed()) return;
    if (m_listening) {
        m_closeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MemInfo::onClose);
        m_memWriteListBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MemInfo::onPosts);
        m_addFriendBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MemInfo::onFollow);
        m_removeFriendBtn->removeEventListener(rt::MouseEvent::CLICK, this, &MemInfo::onUnfollow);
        m_listening = false;
    }
    // The figure is missing when the card closes before setData was called.
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    m_stones.clear();
    SymbolView::dispose();
}

} // namespace zel
