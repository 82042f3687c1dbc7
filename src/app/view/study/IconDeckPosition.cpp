/*
 * Drives a frame-based icon. setData() puts it on a given frame, and plusUp() steps on from the
 * frame now shown, so the card's present deck has to be set first. After the step, the counters
 * and modes of ZelCtrl's card may override it; each rule calls show() again, so the last one that
 * matches wins.
 */
#include "app/view/study/IconDeckPosition.h"

#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowDuck.h"
#include "korvane7/system/Log.h"

#include <algorithm>

namespace zel {

IconDeckPosition::IconDeckPosition() : SymbolView(QStringLiteral("IconDeckPosition")) {
    m_icon = part<rt::MovieClip>(QStringLiteral("iconMc"));
    m_icon->gotoAndStop(FRAME_N);
    m_icon->setVisible(false);
}

void IconDeckPosition::show(int frame) {
    m_icon->gotoAndStop(std::clamp(frame, 1, m_icon->totalFrames()));
}

void IconDeckPosition::setData(int frame) {
    korvane7::Log::send(QStringLiteral("IconDeckPosition setData : %1").arg(frame));
    if (frame == 0) {
        m_icon->setVisible(false);
        return;
    }
    m_icon->setVisible(true);
    show(frame);
}

void IconDeckPosition::plusUp(bool init) {
    korvane7::Log::send(QStringLiteral("plusUp : %1").arg(init ? QStringLiteral("true") : QStringLiteral("false")));
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // Frame 1 steps to 2, which the next line turns into 5; frame 5 steps to 6.
    int next = m_icon->currentFrame() + 1;
    if (next == FRAME_D1) next = FRAME_D4; // a new card moves on to D4, not D1
    show(next);
    // Without a card the plain step stands.
    if (!ctrl.cardData) return;
    const WordCardData& card = *ctrl.cardData;
    // A card with no answers counted yet can go straight to D8, either as a new card in the
    // ordinary mode or because of its component type.
    if (card.cntWrong == 0 && card.cntCorrect == 0) {
        if (!ctrl.isEasyMode && !ctrl.isRandomNewWord && card.deck == DeckType::DECKN) show(FRAME_D8);
        else if (card.componentType == ComponentType::PREVIEW || card.componentType == ComponentType::SENTENCE_WRITE)
            show(FRAME_D8);
    }
    if (init) {
        show(FRAME_D1);
    } else {
        // Both counters must match exactly; one more wrong or right answer and this jump no longer
        // applies.
        if (card.cntWrong == ZelValues::JUMP_DECK8_WRONG && card.cntCorrect == ZelValues::JUMP_DECK8_CORRECT)
            show(FRAME_D8);
        if (FlowDuck::isJumpDeck8FromDeck4(card)) show(FRAME_D8);
    }
}

} // namespace zel
