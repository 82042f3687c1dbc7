#pragma once

#include "app/model/vo/WordCardData.h"
#include "app/view/study/CardComponent.h"

#include <memory>

namespace korvane7 {
class CustomEvent;
}

namespace zel {

class LinkModule;
struct LinkLayout;

// The linking exercise of the long-term L2 cards: the dealt card and up to three more L2 cards
// taken out of the running wave are asked together, English words on the left and Korean meanings
// on the right, each column shuffled. Each correct link earns its point at once; the first wrong
// link ends the exercise for every card not yet linked. Every card gets its own result and goes
// into ZelCtrl's bundle, which the engine then books card by card.
class Link : public CardComponent {
public:
    static constexpr int MAX_CARDS = 4;
    static constexpr int RESULT_DELAY_MS = 1000;
    static const LinkLayout& phoneLayout();
    static const LinkLayout& desktopLayout();

    Link();

    bool init() override;
    void dispose() override;

    std::shared_ptr<LinkModule> module() const { return m_module; }
    int cardCount() const { return m_count; }

private:
    void onCorrect(korvane7::CustomEvent& e);
    void onWrong();
    void settle(const WordCardPtr& card, bool right);

    WordCardList m_open; // cards still without a result, the dealt card first
    int m_count = 0;
    int m_correct = 0;
    std::shared_ptr<LinkModule> m_module;
};

} // namespace zel
