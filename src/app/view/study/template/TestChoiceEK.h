/*
 * Fills in TestChoice's hooks for layout, parts, time, prompt and forgetting for the test with
 * Korean candidates.
 */
#pragma once

#include "app/view/study/template/ChoiceCard.h"
#include "app/view/study/template/TestChoice.h"

namespace zel {

class TestChoiceEK : public TestChoice {
public:
    static constexpr int INIT_TIME = 5;
    // Whole seconds; seconds() returns this one instead of INIT_TIME while isSL is set.
    static constexpr int INIT_TIME_LONG = 3;
    TestChoiceEK();

protected:
    const ChoiceLayout& layoutFor(bool phone) const override;
    void takeParts() override;
    int seconds() const override;
    void showPrompt() override;
    bool offersForget() const override;

private:
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_dictionTf;
};

} // namespace zel
