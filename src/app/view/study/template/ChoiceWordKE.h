/*
 * Declares the word choice with a Korean prompt and English candidates, which stays silent at the
 * start because the spoken word would give the answer away.
 */
#pragma once

#include "app/view/study/template/ChoiceCard.h"
#include "app/view/study/template/ChoiceWord.h"

namespace zel {

class ChoiceWordKE : public ChoiceWord {
public:
    ChoiceWordKE();

protected:
    const ChoiceLayout& layoutFor(bool phone) const override;
    void takeParts() override;
    void showPrompt() override;
    bool speaksAtStart() const override { return false; }

private:
    std::shared_ptr<rt::TextField> m_korTf;
};

} // namespace zel
