/*
 * Fills in the TestChoice hooks for the Korean-prompt test, with one prompt field and a fixed
 * time.
 */
#pragma once

#include "app/view/study/template/ChoiceCard.h"
#include "app/view/study/template/TestChoice.h"

namespace zel {

class TestChoiceKE : public TestChoice {
public:
    static constexpr int INIT_TIME = 3;
    TestChoiceKE();

protected:
    const ChoiceLayout& layoutFor(bool phone) const override;
    void takeParts() override;
    // Unlike in TestChoiceEK, long-term study does not change the time.
    int seconds() const override { return INIT_TIME; }
    void showPrompt() override;
    bool requestsLater() const override { return true; }

private:
    std::shared_ptr<rt::TextField> m_korTf;
};

} // namespace zel
