/*
 * Sets up the Korean-prompt test on top of TestChoice, with English candidates, one prompt field,
 * and a layout for each form that also carries its prompt sizes.
 */
#include "app/view/study/template/TestChoiceKE.h"

#include "app/view/study/template/component/ChoiceModule.h"
#include "runtime/display/TextField.h"

namespace zel {

TestChoiceKE::TestChoiceKE() : TestChoice(QStringLiteral("TestChoiceKE"), true) {}

// Both layouts are static, so the returned reference stays valid after the call.
const ChoiceLayout& TestChoiceKE::layoutFor(bool phone) const {
    static const ChoiceLayout PHONE{QStringLiteral("TestChoiceKE"), 180, 404, KOR_PROMPT_SIZES_PHONE,
                                    ChoiceModule::phoneLayout()};
    static const ChoiceLayout DESKTOP{QStringLiteral("TestChoiceKEDesktop"), 135, 320, KOR_PROMPT_SIZES_DESKTOP,
                                      ChoiceModule::desktopLayout()};
    return phone ? PHONE : DESKTOP;
}

void TestChoiceKE::takeParts() {
    TestChoice::takeParts();
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_korTf->setText({});
}

void TestChoiceKE::showPrompt() { showKoreanPrompt(*m_korTf); }

} // namespace zel
