/*
 * Declares the word choice with an English prompt and Korean candidates, which speaks its word as
 * soon as the card is built.
 */
#pragma once

#include "app/view/study/template/ChoiceCard.h"
#include "app/view/study/template/ChoiceWord.h"

namespace zel {

class ChoiceWordEK : public ChoiceWord {
public:
    ChoiceWordEK();

protected:
    const ChoiceLayout& layoutFor(bool phone) const override;
    void takeParts() override;
    void showPrompt() override;
    bool speaksAtStart() const override { return true; }

private:
    // Null until buildFace calls takeParts.
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_dictionTf;
};

} // namespace zel
