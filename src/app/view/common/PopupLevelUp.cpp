/*
 * Builds the level-up popup and runs it from opening to OK or Enter. The constructor starts the
 * sound and sends PRESS_REMOVE_EVENT, setData lays out picture, stones and level text, and both
 * ways of confirming go through completeSoon, which dispatches COMPLETE but disposes nothing. The
 * owner must call dispose, because the matching PRESS_ADD_EVENT is sent there; the destructor just
 * drops the key listener.
 */
#include "app/view/common/PopupLevelUp.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/SoundEffect.h"
#include "runtime/core/Clock.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zel {

PopupLevelUp::PopupLevelUp() : SymbolView(QStringLiteral("PopupLevelUp")) {
    m_lvTf = part<rt::TextField>(QStringLiteral("lvTf"));
    m_btnOk = part(QStringLiteral("btnOk"));
    m_levelNameMc = part<rt::MovieClip>(QStringLiteral("levelNameMc"));
    // Kept because setData moves the picture; each desktop layout starts again from this place.
    m_levelNameX = m_levelNameMc->x();
    m_card = part(QStringLiteral("card"));

    m_motions.addBtns({m_btnOk});
    m_btnOk->addEventListener(rt::MouseEvent::CLICK, this, &PopupLevelUp::onOk);
    m_stoneRow = std::make_shared<rt::Sprite>();
    m_stoneRow->setName(QStringLiteral("stoneRow"));
    addChild(m_stoneRow);
    m_sound = std::make_shared<SoundEffect>(SoundEffect::LEVEL_UP);
    m_sound->play();
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &PopupLevelUp::onAddedToStage);
    ZelFacade::gi().sendNotification(BaseView::PRESS_REMOVE_EVENT);
}

PopupLevelUp::~PopupLevelUp() {
    stopKeys();
}

void PopupLevelUp::setData(uint stoneCnt, uint levelNo, uint stoneStep) {
    const bool isMobile = ZelCtrl::gi().isMobile;
    for (auto& stone : m_stones) stone->dispose();
    m_stones.clear();
    // For 2 stones the phone draws 2, while the desktop draws 5 and fades the last three.
    const uint shown = isMobile ? stoneCnt : std::max(stoneCnt, DESKTOP_ROW_STONES);
    const double overlap = isMobile ? ROW_OVERLAP : DESKTOP_OVERLAP;
    double x = 0;
    for (uint i = 0; i < shown; ++i) {
        auto stone = std::make_shared<LevelStone>(stoneStep);
        stone->setX(x);
        if (i >= stoneCnt) stone->setAlpha(DESKTOP_EXTRA_ALPHA);
        m_stoneRow->addChild(stone);
        m_stones.append(stone);
        x += stone->width() - overlap;
    }
    if (isMobile) {
        m_stoneRow->setPosition(STAGE_CENTRE_X - m_stoneRow->width() / 2, ROW_Y);
        m_lvTf->setText(QStringLiteral("Level ") + QString::number(levelNo));
    } else {
        // Put back before measuring, or a second call would work out its shift from the moved
        // picture but apply it to the drawn place.
        m_levelNameMc->setX(m_levelNameX);
        const QRectF card = m_card->getBounds(this);
        const QRectF picture = m_levelNameMc->getBounds(this);
        const double room = card.width() - 2 * DESKTOP_CARD_MARGIN - picture.width();
        const double rowWidth = m_stoneRow->width();
        // On a card 500 wide with a picture of 140, the room is 500 - 60 - 140 = 300, so a row of
        // 400 is scaled to 0.75; a row that fits gets 1.
        const double scale = rowWidth > room && rowWidth > 0 ? room / rowWidth : 1;
        m_stoneRow->setScaleX(scale);
        m_stoneRow->setScaleY(scale);
        // Uses the row's width after scaling. With that card starting at 0, the picture's left at
        // 20 and a row of 300, the shift is 250 - 220 - 20 = 10: the picture starts at 30 and the
        // row ends at 470, both at the margin.
        const double shift = card.center().x() - (picture.width() + m_stoneRow->width()) / 2 - picture.left();
        m_levelNameMc->setX(m_levelNameX + shift);
        m_stoneRow->setPosition(picture.right() + shift, picture.center().y() - m_stoneRow->height() / 2);
        m_lvTf->setText(QStringLiteral("/  Level ") + QString::number(levelNo));
    }
    m_levelNameMc->gotoAndStop(int(std::max(1u, stoneStep)));
}

void PopupLevelUp::onAddedToStage() {
    // A live m_keyStage means the key listener is already in place, so being added again does not
    // register it twice.
    if (isDisposed() || m_keyStage.lock()) return;
    rt::Stage* onStage = stage();
    if (!onStage) return;
    auto shared = onStage->sharedAs<rt::Stage>();
    m_keyStage = shared;
    shared->addEventListener(rt::KeyboardEvent::KEY_DOWN, this, &PopupLevelUp::onKeyDown);
}

void PopupLevelUp::stopKeys() {
    if (auto keyStage = m_keyStage.lock())
        keyStage->removeEventListener(rt::KeyboardEvent::KEY_DOWN, this, &PopupLevelUp::onKeyDown);
    m_keyStage.reset();
}

void PopupLevelUp::onOk() {
    completeSoon();
}

void PopupLevelUp::onKeyDown(rt::KeyboardEvent& event) {
    if (event.keyCode != KEY_ENTER) return;
    // Ends listening at once, so a held or repeated Enter queues no second completion.
    stopKeys();
    completeSoon();
}

void PopupLevelUp::completeSoon() {
    rt::Clock::instance().setTimeout(COMPLETE_DELAY_MS, [this] {
        // The popup may be disposed during the delay, and then nothing is reported.
        if (!isDisposed()) dispatchEvent(rt::Event::COMPLETE);
    }, this);
}

void PopupLevelUp::dispose() {
    if (isDisposed()) return;
    stopKeys();
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &PopupLevelUp::onAddedToStage);
    m_btnOk->removeEventListener(rt::MouseEvent::CLICK, this, &PopupLevelUp::onOk);
    ZelFacade::gi().sendNotification(BaseView::PRESS_ADD_EVENT, true);
    if (m_sound) m_sound->stop();
    m_sound.reset();
    m_motions.removeBtns();
    for (auto& stone : m_stones) stone->dispose();
    m_stones.clear();
    SymbolView::dispose();
}

} // namespace zel
