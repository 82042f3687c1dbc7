/*
 * Gives ChoiceWord its English prompt: the layouts, the two text fields and the call that fills
 * them. takeParts must run before showPrompt, which dereferences both fields.
 */
#include "app/view/study/template/ChoiceWordEK.h"

#include "app/view/study/template/component/ChoiceModule.h"
#include "runtime/display/TextField.h"

namespace zel {

ChoiceWordEK::ChoiceWordEK() : ChoiceWord(QStringLiteral("ChoiceWordEK"), false) {}

const ChoiceLayout& ChoiceWordEK::layoutFor(bool phone) const {
    // The size list is empty because showEnglishPrompt does not read it. The word is centred at
    // 186 + 404 / 2 = 388 here and at 166 + 127 = 293 on the desktop.
    static const ChoiceLayout PHONE{QStringLiteral("ChoiceWordEK"), 186, 404, {},
                                    ChoiceModule::phoneLayout()};
    static const ChoiceLayout DESKTOP{QStringLiteral("ChoiceWordEKDesktop"), 166, 254, {},
                                      ChoiceModule::desktopLayout()};
    return phone ? PHONE : DESKTOP;
}

void ChoiceWordEK::takeParts() {
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
}

void ChoiceWordEK::showPrompt() { showEnglishPrompt(*m_engTf, *m_dictionTf); }

} // namespace zel
