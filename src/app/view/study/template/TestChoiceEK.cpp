/*
 * Turns TestChoice into the English-prompt test by handing it a layout, two prompt fields, a
 * countdown length and a forget rule, the last two both depending on ZelCtrl's isSL flag.
 */
#include "app/view/study/template/TestChoiceEK.h"

#include "app/model/ZelCtrl.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "runtime/display/TextField.h"

namespace zel {

TestChoiceEK::TestChoiceEK() : TestChoice(QStringLiteral("TestChoiceEK"), false) {}

const ChoiceLayout& TestChoiceEK::layoutFor(bool phone) const {
    static const ChoiceLayout PHONE{QStringLiteral("TestChoiceEK"), 186, 404, {},
                                    ChoiceModule::phoneLayout()};
    static const ChoiceLayout DESKTOP{QStringLiteral("TestChoiceEKDesktop"), 135, 320, {},
                                      ChoiceModule::desktopLayout()};
    return phone ? PHONE : DESKTOP;
}

void TestChoiceEK::takeParts() {
    // The base takes its parts first; both fields are then emptied so that no text drawn in the
    // symbol shows before showPrompt runs.
    TestChoice::takeParts();
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    m_engTf->setText({});
    m_dictionTf->setText({});
}

int TestChoiceEK::seconds() const { return ZelCtrl::gi().isSL ? INIT_TIME_LONG : INIT_TIME; }

void TestChoiceEK::showPrompt() { showEnglishPrompt(*m_engTf, *m_dictionTf); }

// isSL can only withdraw the base's permission, not grant one.
bool TestChoiceEK::offersForget() const { return TestChoice::offersForget() && !ZelCtrl::gi().isSL; }

} // namespace zel
