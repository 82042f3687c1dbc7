/*
 * Keeps two costume clips, a mask and an overlay layer in step, with m_costume pointing at the one
 * clip that is displayed. Rotation, size and position go to both clips, while the frame, plain
 * scaling and the vertical nudge go to m_costume alone. Emblem ids are passed on to the overlay
 * layer, whose mask request comes back here as an event.
 */
#include "app/view/common/character/Character.h"

#include "app/consts/CostumeType.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/character/emblem/ChaEmblem.h"
#include "app/view/common/character/emblem/EmblemItem.h"
#include "runtime/display/MovieClip.h"

#include <QStringList>
#include <cmath>

namespace zel {

Character::Character(bool isRight) : SymbolPartsOf(*this, NAME) {
    m_chaMc = part<rt::MovieClip>(QStringLiteral("chaMc"));
    m_chaHanbokMc = part<rt::MovieClip>(QStringLiteral("chaHanbokMc"));
    m_chaMask = part<rt::DisplayObject>(QStringLiteral("chaMask"));
    m_chaMc->setVisible(false);
    m_chaHanbokMc->setVisible(false);
    const bool isHanbok = ZelCtrl::gi().fullCostumeType == CostumeType::HANBOK;
    m_costume = isHanbok ? m_chaHanbokMc : m_chaMc;
    // The unused clip leaves the display list but stays owned by its member, so the setters can
    // still address both.
    removeChild(isHanbok ? m_chaMc : m_chaHanbokMc);
    m_costume->setVisible(true);
    m_emblem = std::make_shared<ChaEmblem>();
    // Adding the costume again and then the overlays puts the overlays on top.
    addChild(m_costume);
    addChild(m_emblem);
    if (ZelCtrl::gi().isMobile)
        requestMask();
    else
        m_chaMask->setVisible(false);
    m_emblem->addEventListener(EVENT_REQUEST_MASK, this, &Character::requestMask);
    if (isRight) setRight();
}

Character::~Character() = default;

void Character::setRight() {
    m_chaMc->setRotationY(180);
    m_chaHanbokMc->setRotationY(180);
}

void Character::requestMask() {
    m_costume->setMask(m_chaMask);
}

void Character::setSizeMc(double w, double h) {
    // Read before the loop resizes the clip; afterwards the ratio would come out as 1. An old
    // width of 200 and w 100 give 0.5.
    const double naturalWidth = m_chaMc->width();
    for (const auto& clip : {m_chaMc, m_chaHanbokMc}) {
        clip->setWidth(w);
        clip->setHeight(h);
    }
    if (naturalWidth > 0 && std::isfinite(w)) {
        m_sizeRatio = w / naturalWidth;
        m_chaMask->setScaleX(m_sizeRatio);
        m_chaMask->setScaleY(m_sizeRatio);
    }
}

void Character::setPositionMc(double x, double y) {
    for (const auto& clip : {m_chaMc, m_chaHanbokMc}) {
        clip->setX(x);
        clip->setY(y);
    }
    const double maskWidth = m_chaMask->width();
    // Reads the current widths, so size the figure before placing it. With x 100, mask width 80
    // and costume width 60, the mask lands at 100 - 40 - 10 = 50.
    m_chaMask->setX(x - maskWidth / 2 - (maskWidth - m_costume->width()) / 2);
    m_chaMask->setY(y - 0.66 * m_chaMask->height());
}

void Character::setSizeChaMc(double scale) {
    m_costume->setScaleX(scale);
    m_costume->setScaleY(scale);
}

void Character::setSizeChaMask(double scale) {
    m_chaMask->setScaleX(scale);
    m_chaMask->setScaleY(scale);
}

void Character::setCha(int number) {
    m_costume->gotoAndStop(number);
}

// Relative, so calls add up until setPositionMc sets y afresh.
void Character::addAdminPosY(double dy) {
    m_costume->setY(m_costume->y() + dy);
}

void Character::setEmblems(const QString& emblems, uint stage) {
    if (emblems.isNull()) return;
    if (!ZelCtrl::gi().isMobile && (stage == EmblemItem::STAGE_RANK || stage == EmblemItem::STAGE_COMMU_COMMENT))
        requestMask();
    const QStringList ids = emblems.split(QLatin1Char(','));
    // Text that is not a number becomes id 0.
    for (qsizetype i = ids.size() - 1; i >= 0; --i) m_emblem->makeEmblem(ids.at(i).trimmed().toUInt(), stage);
}

void Character::dispose() {
    m_emblem->removeEventListener(EVENT_REQUEST_MASK, this, &Character::requestMask);
    // The overlay layer was created here, not taken from the symbol, so it is disposed separately.
    m_emblem->dispose();
    disposeParts();
}

} // namespace zel
