#pragma once

#include "app/view/study/CardComponent.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace zel {

class MatchWordCardComp;
struct MatchWordCardLayout;

// Where a form of the matching card draws: its symbol and how its flip cards draw.
struct MatchWordLayout {
    QString symbol;
    const MatchWordCardLayout& cards;
};

// The matching card: four flip cards show the same question on their fronts (the English word, or
// the Korean meaning for a deck D4 card) and one candidate each on their backs. The learner turns
// one card at a time and confirms the turned card with Enter. With fewer than four candidates the
// cards left over are hidden and take no taps.
class MatchWord : public CardComponent {
public:
    static inline const QString SYMBOL = QStringLiteral("MatchWord");
    // The desktop form's art: the four cards on the desktop card face.
    static inline const QString SYMBOL_DESKTOP = QStringLiteral("MatchWordDesktop");
    static constexpr int CARDS = 4;

    static const MatchWordLayout& phoneLayout();
    static const MatchWordLayout& desktopLayout();

    MatchWord();
    ~MatchWord() override;

    bool init() override;
    void setMakeAnswerData(const QStringList& list);
    void checkAnswer() override;
    void pressNumber(int keyCode) override;
    void pressEnter() override;
    void pressEtc(int keyCode) override;
    void dispose() override;

    bool isKe() const { return m_isKe; }
    const QList<std::shared_ptr<MatchWordCardComp>>& cards() const { return m_cards; }

protected:
    void forget() override;
    void showAnswer() override;

private:
    // The symbol of the form isMobile names, with its four flip cards.
    void buildFace();
    void onCardChange(rt::Event& event);
    void turn(const std::shared_ptr<MatchWordCardComp>& card);
    // The turned card's test; wrong with none turned. Clears the study timer and disarms Enter.
    bool getIsCorrect();
    bool keysOn() const;

    QList<std::shared_ptr<MatchWordCardComp>> m_cards;
    bool m_isKe = false;
};

} // namespace zel
