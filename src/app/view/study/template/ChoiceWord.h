#pragma once

#include "app/view/study/template/ChoiceCard.h"

namespace zel {

// The word choice templates: a prompt, the candidates 1500 ms after the card is built and the
// rows 100 ms later, one pick (or the star), the word sound, the result. ChoiceWordEK shows the
// English word and speaks it at once, the learner picks the Korean meaning; ChoiceWordKE shows the
// Korean meaning, the learner picks the English word and hears it only after the answer.
class ChoiceWord : public ChoiceCard {
public:
    bool init() override;
    void setMakeAnswerData(QStringList list) override;

protected:
    ChoiceWord(const QString& name, bool englishCandidates);
    virtual void showPrompt() = 0;
    virtual bool speaksAtStart() const = 0;
};

} // namespace zel
