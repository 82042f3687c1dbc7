/*
 * Lays out the stones and the level number behind a nickname in one pass from left to right. The
 * nickname's final width gives the starting x, LevelData supplies the stone count, step and
 * number, and the running x then places the level text. nickTf must already hold its text, since
 * its measured width decides everything after it.
 */
#include "app/view/community/LevelLine.h"

#include "app/model/module/TfAsister.h"
#include "app/model/vo/LevelData.h"
#include "app/view/common/LevelStone.h"
#include "app/view/community/CommunityViewData.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TextField.h"

namespace zel {

QList<std::shared_ptr<LevelStone>> LevelLine::draw(rt::DisplayObjectContainer& parent, rt::TextField& nickTf,
                                                   rt::TextField& lvTf, const QString& levelNm,
                                                   const QString& levelStep, double stoneDrop, double stoneSize) {
    nickTf.setWidth(nickTf.textWidth() + NICK_PAD);
    const LevelData level(levelNm, levelStep);
    QList<std::shared_ptr<LevelStone>> stones;
    double x = nickTf.x() + nickTf.width() - STONE_INSET;
    const double advance = stoneSize - CommunityViewData::getLvStoneGap(level.levelStoneStep);
    for (uint i = 0; i < level.levelStoneCnt; ++i) {
        auto stone = std::make_shared<LevelStone>(level.levelStoneStep);
        stone->setWidth(stoneSize);
        stone->setHeight(stoneSize);
        stone->setX(x);
        stone->setY(nickTf.y() + stoneDrop);
        stone->setMouseEnabled(false);
        parent.addChild(stone);
        stones.append(stone);
        x += advance;
    }
    // x already stands one advance past the last stone. Without stones, adding STONE_INSET back
    // puts the text at the nickname's right edge: with that edge at 190, x is 182 and the text
    // lands on 190.
    lvTf.setX(x + (stones.isEmpty() ? STONE_INSET : LV_GAP));
    TfAsister::setColor(lvTf, CommunityViewData::getLvColor(level.levelStoneStep));
    lvTf.setText(QStringLiteral("Lv.") + QString::number(level.levelNo));
    lvTf.setWidth(lvTf.textWidth() + NICK_PAD);
    return stones;
}

} // namespace zel
