/*
 * Gives ChoiceWord its Korean prompt, whose text field comes from the symbol in takeParts and is
 * then filled, shrunk and centred by the base class.
 */
#include "app/view/study/template/ChoiceWordKE.h"

#include "app/view/study/template/component/ChoiceModule.h"
#include "runtime/display/TextField.h"

namespace zel {

ChoiceWordKE::ChoiceWordKE() : ChoiceWord(QStringLiteral("ChoiceWordKE"), true) {}

const ChoiceLayout& ChoiceWordKE::layoutFor(bool phone) const {
    // The prompt is centred at 180 + 404 / 2 = 382 on the phone and at 166 + 127 = 293 on the
    // desktop, after any size steps.
    static const ChoiceLayout PHONE{QStringLiteral("ChoiceWordKE"), 180, 404, KOR_PROMPT_SIZES_PHONE,
                                    ChoiceModule::phoneLayout()};
    static const ChoiceLayout DESKTOP{QStringLiteral("ChoiceWordKEDesktop"), 166, 254, KOR_PROMPT_SIZES_DESKTOP,
                                      ChoiceModule::desktopLayout()};
    return phone ? PHONE : DESKTOP;
}

void ChoiceWordKE::takeParts() { m_korTf = part<rt::TextField>(QStringLiteral("korTf")); }

void ChoiceWordKE::showPrompt() { showKoreanPrompt(*m_korTf); }

} // namespace zel
