/*
 * Adds the phone's top bar when the form parts are built and the card background only when a card
 * is about to come; clearing drops both.
 */
#include "app/view/study/StudyMobile.h"

#include "app/view/study/CardBackGround.h"
#include "app/view/study/PointIcon.h"
#include "app/view/study/StudyBackGround.h"
#include "app/view/study/StudyTop.h"
#include "runtime/display/Sprite.h"

namespace zel {

StudyMobile::StudyMobile() { build(); }

void StudyMobile::buildFormParts() {
    m_top = std::make_shared<StudyTop>();
    m_top->setName(QStringLiteral("top"));
    m_layer1->addChild(m_top);
}

void StudyMobile::beforeCard() {
    // Later cards reuse the background; after clearFormParts() the next card builds a new one.
    if (m_studyBg) return;
    m_studyBg = std::make_shared<StudyBackGround>();
    addChildAt(m_studyBg, 0);
}

void StudyMobile::clearFormParts() {
    if (m_studyBg) m_studyBg->dispose();
    m_studyBg.reset();
    if (m_top) m_top->dispose();
    m_top.reset();
}

} // namespace zel
