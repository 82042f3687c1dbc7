/*
 * Fills one followed member's row from a JSON object and sends the member's index when its button
 * is clicked. The phone and desktop forms share this code and differ by the Layout that layout()
 * returns, which supplies the symbol, sizes and placement. setData builds the stones and the level
 * text inside one container, measures them, then places the container beside or below the
 * nickname.
 */
#include "app/view/community/FriendRow.h"

#include "app/consts/CommunityView.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/LevelData.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "app/view/community/CommunityViewData.h"
#include "app/view/community/LevelLine.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

#include "app/model/ZelCtrl.h"

#include <QRectF>

namespace zel {

namespace {

// The row's drawing and the numbers of its parts, by form: the avatar's box, the stones' size, the
// gap before "Lv." and whether the level line stands centred under the nickname (desktop) or after it.
struct Layout {
    QString symbol;
    QRectF avatar;
    double stoneSize;
    // Measured from the right edge of the last stone.
    double lvGap;
    bool levelUnderNick;
};

// Both layouts are built once, but the form is looked up on each call, so the constructor and
// setData must see the same isMobile value.
const Layout& layout() {
    static const Layout phone{FriendRow::SYMBOL, QRectF(30, 20, 100, 120), LevelLine::STONE_SIZE, 13, false};
    static const Layout desktop{QStringLiteral("FriendRowDesktop"), QRectF(78, 20, 125, 150), 16, 13, true};
    return ZelCtrl::gi().isMobile ? phone : desktop;
}

} // namespace

FriendRow::FriendRow() : Row(layout().symbol) {
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    m_lvTf = part<rt::TextField>(QStringLiteral("lvTf"));
    m_rankTf = part<rt::TextField>(QStringLiteral("rankTf"));
    m_birthTf = part<rt::TextField>(QStringLiteral("birthTf"));
    m_memInfoBtn = part(QStringLiteral("memInfoBtn"));
    m_bg = part(QStringLiteral("bg"));
    m_lvCon = std::make_shared<rt::Sprite>();
    m_lvCon->setName(QStringLiteral("lvCon"));
    addChild(m_lvCon);
    m_memInfoBtn->addEventListener(rt::MouseEvent::CLICK, this, &FriendRow::onMember);
    m_listening = true;
}

FriendRow::~FriendRow() = default;

// Expects a freshly built row, since each call adds a new avatar and more stones. A missing text
// field falls back to an empty string.
void FriendRow::setData(const korvane7::JsonReader& row) {
    m_cha = std::make_shared<Cha>(true);
    m_cha->setName(QStringLiteral("cha"));
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    const Layout& at = layout();
    m_cha->setPosition(at.avatar.x(), at.avatar.y());
    addChild(m_cha);
    m_cha->setYourEmblems(row[QStringLiteral("EmblemInfoIdx")].asText(QStringLiteral("")), 0, 0, at.avatar.width(), at.avatar.height());
    m_memIdx = row[QStringLiteral("MemIdx")].asText(QStringLiteral(""));
    setName(QStringLiteral("friend") + m_memIdx);
    m_nickTf->setText(row[QStringLiteral("NickNm")].asText(QStringLiteral("")));
    const LevelData level(row[QStringLiteral("LevelNm")].asText(QStringLiteral("")), row[QStringLiteral("LevelStep")].asText(QStringLiteral("")));
    double x = 0;
    // Stones overlap by the step's gap. On the desktop, step 2 gives 16 - 7 = 9, so three stones
    // stand at 0, 9 and 18; step 4 gives 16 - 15 = 1, almost one on top of the other.
    const double advance = at.stoneSize - CommunityViewData::getLvStoneGap(level.levelStoneStep);
    for (uint i = 0; i < level.levelStoneCnt; ++i) {
        auto stone = std::make_shared<LevelStone>(level.levelStoneStep);
        stone->setWidth(at.stoneSize);
        stone->setHeight(at.stoneSize);
        stone->setX(x);
        stone->setMouseEnabled(false);
        m_lvCon->addChild(stone);
        m_stones.append(stone);
        x += advance;
    }
    TfAsister::setColor(*m_lvTf, CommunityViewData::getLvColor(level.levelStoneStep));
    m_lvTf->setText(QStringLiteral("Lv.") + QString::number(level.levelNo));
    m_lvTf->setWidth(m_lvTf->textWidth() + 10);
    // After the loop x is one advance past the last stone, so that advance is taken back before
    // the stone's full width and the gap are added. With the three stones above: 27 - 9 + 16 + 13
    // = 47. Without stones the text starts at 0.
    m_lvTf->setPosition(m_stones.isEmpty() ? 0 : x - advance + at.stoneSize + at.lvGap, -4);
    m_lvCon->addChild(m_lvTf);
    if (at.levelUnderNick) {
        // Centred in the row, right under the nickname; rank and birth date are not shown.
        const double width = m_lvTf->x() + m_lvTf->width();
        m_lvCon->setPosition((m_bg->width() - width) / 2, m_nickTf->y() + m_nickTf->height() + 6);
    } else {
        // The nickname field is fitted to its text first, because the level line is placed from
        // the field's right edge.
        m_nickTf->setWidth(m_nickTf->textWidth() + 10);
        m_lvCon->setPosition(m_nickTf->x() + m_nickTf->width() + 10, m_nickTf->y() + 7);
        m_rankTf->setText(row[QStringLiteral("Ranking")].asText(QStringLiteral("")));
        m_birthTf->setText(row[QStringLiteral("BirthDt")].asText(QStringLiteral("")));
    }
    // Added again to lie above the avatar and the level line, which were added after it.
    addChild(m_memInfoBtn);
}

double FriendRow::rowHeight() const {
    return m_bg ? m_bg->height() : 0;
}

void FriendRow::onMember() {
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT,
                                korvane7::CustomEventData(CommunityView::EVENT_SHOW_MEM, m_memIdx));
    dispatchEvent(event);
}

void FriendRow::dispose() {
    // The flag keeps the listener from being removed twice.
    if (m_listening) m_memInfoBtn->removeEventListener(rt::MouseEvent::CLICK, this, &FriendRow::onMember);
    m_listening = false;
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    m_stones.clear();
    Row::dispose();
}

} // namespace zel
