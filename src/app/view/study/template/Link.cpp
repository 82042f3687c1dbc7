/*
 * Gathers cards for one linking round and turns the module's events into a result for each card.
 * init moves cards from the running wave into m_open and gives their texts to a LinkModule. A
 * CORRECT event settles the matching open cards, and a WRONG event settles all that remain as
 * failed. Settled cards go to ZelCtrl's bundle, and eventCheckAnswer follows after a delay, once
 * every link is made or one is wrong.
 */
#include "app/view/study/template/Link.h"

#include "app/consts/DeckType.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/PointData.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/study/template/LinkModule.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/event/CustomEvent.h"

namespace zel {

const LinkLayout& Link::phoneLayout() {
    static const LinkLayout phone{QStringLiteral("RowLink"), {0, 264}, {29, 390}, 27, {38, 33, 30}, {28, 24, 20}, true};
    return phone;
}

// Column positions count from the module, so the meanings stand at 25 + 600 = 625 on the card.
const LinkLayout& Link::desktopLayout() {
    // The card's own long-term ground shows behind the rows.
    static const LinkLayout desktop{QStringLiteral("RowLinkDesktop"), {25, 262}, {282, 600}, 18, {24, 20, 17}, {22, 19, 15}, false};
    return desktop;
}

Link::Link() {
    const QString symbol = QStringLiteral("Link");
    buildSymbol(symbol); // the long-term card's ground
    setName(symbol);
    addChild(iconPanel); // the badge above it
}

bool Link::init() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (!ctrl.cardData) return false;
    const LinkLayout& layout = isMobile ? phoneLayout() : desktopLayout();
    if (!layout.showsCardPanel)
        for (const char* drawn : {"cardPanel", "cardShadow"})
            part<rt::DisplayObject>(QString::fromLatin1(drawn))->setVisible(false);
    m_open = {ctrl.cardData};
    // One pass over the wave from its front: L2 cards join, the others go to its back.
    if (ctrl.deckWave) {
        WordCardList& wave = *ctrl.deckWave;
        // `left` starts at the wave's size, so a card put at the back is not looked at twice. The
        // pass also stops when the round is full, which turns the order: B, three L2 cards, D
        // leaves D, B.
        for (qsizetype left = wave.size(); left > 0 && m_open.size() < MAX_CARDS; --left) {
            WordCardPtr card = wave.takeFirst();
            if (card && card->deck == DeckType::DECKL2) m_open.append(card);
            else wave.append(card);
        }
    }
    m_count = int(m_open.size());

    QStringList engs;
    QStringList kors;
    // Both lists are filled in the same order, because LinkModule pairs them by index. With three
    // cards, the last one becomes pair 0 and the dealt card pair 2.
    for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
        engs << m_open[i]->eng;
        kors << m_open[i]->kor;
    }
    m_module = std::make_shared<LinkModule>(layout);
    m_module->setName(QStringLiteral("linkModule"));
    m_module->setData(engs, kors);
    m_module->setPosition(layout.moduleAt.x(), layout.moduleAt.y());
    m_module->addEventListener(LinkModule::CORRECT, this, &Link::onCorrect);
    m_module->addEventListener(LinkModule::WRONG, this, &Link::onWrong);
    addChild(m_module);
    stand();
    return true;
}

// Writes the result on the card before the bundle gets it, and makes the bundle when there is none
// yet.
void Link::settle(const WordCardPtr& card, bool right) {
    card->isCorrect = right;
    card->isRightMove = right;
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (!ctrl.bundle) ctrl.bundle = std::make_shared<WordCardList>();
    ctrl.bundle->append(card);
}

void Link::onCorrect(korvane7::CustomEvent& e) {
    if (isDisposed()) return;
    addPointData(PointData::CORRECT_LINK, true);
    const QString* shown = std::any_cast<QString>(&e.data);
    const QString meaning = korvane7::StringTool::getOnlySpelling(shown ? *shown : QString());
    // Every open card of that meaning is settled by this one link (two cards may share it).
    for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
        // A copy, not a reference: removeAt drops the list's own pointer before settle uses the
        // card.
        const WordCardPtr card = m_open[i];
        if (korvane7::StringTool::getOnlySpelling(card->eng) == meaning ||
            korvane7::StringTool::getOnlySpelling(card->kor) == meaning) {
            m_open.removeAt(i);
            settle(card, true);
        }
    }
    showPointList();
    // Counts links, not settled cards. If two of four cards share a meaning, the first of their
    // links settles both and the second settles none, yet four links are still needed.
    if (++m_correct == m_count) later(RESULT_DELAY_MS, [this] { eventCheckAnswer(); });
}

void Link::onWrong() {
    if (isDisposed()) return;
    for (const WordCardPtr& card : std::as_const(m_open)) settle(card, false);
    // Emptied at once, so no card can be settled a second time during the delay.
    m_open.clear();
    showPointList();
    later(RESULT_DELAY_MS, [this] { eventCheckAnswer(); });
}

void Link::dispose() {
    if (isDisposed()) return;
    if (m_module) {
        m_module->removeEventListener(LinkModule::CORRECT, this, &Link::onCorrect);
        m_module->removeEventListener(LinkModule::WRONG, this, &Link::onWrong);
        m_module->dispose();
        m_module.reset();
    }
    m_open.clear();
    CardComponent::dispose();
}

} // namespace zel
