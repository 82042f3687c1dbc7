/*
 * Runs a word choice card on two timers in turn. init shows the prompt and starts the first timer,
 * whose request comes back through setMakeAnswerData; that prepares the module and starts the
 * second timer, which fills the rows. Both use m_oneShot, so one handle covers whichever is
 * pending.
 */
#include "app/view/study/template/ChoiceWord.h"

#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr int ROWS_AFTER_MS = 100;
} // namespace

ChoiceWord::ChoiceWord(const QString& name, bool englishCandidates) : ChoiceCard(name, englishCandidates) {}

bool ChoiceWord::init() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card || !buildFace()) return false;
    if (!card->isPin()) makeForgetBtn();
    showPrompt();
    if (speaksAtStart()) playWord();
    m_oneShot = rt::TimerHandle::timeout(int(ZelValues::CHOICE_LIST), [this] { requestCandidates(); }, this);
    stand();
    return true;
}

void ChoiceWord::setMakeAnswerData(QStringList list) {
    if (isDisposed() || !m_module) return;
    m_oneShot = rt::TimerHandle::timeout(
        ROWS_AFTER_MS, [this, list]() mutable { if (m_module) m_module->setRows(list); }, this);
    m_module->settingModule(englishCandidates());
    listenToModule();
    // Keys are enabled before the rows arrive; pickByKey refuses a row that is not filled yet.
    if (ZelCtrl::gi().applicationBaseType == korvane7::ApplicationBaseType::DESKTOP) isPressKeyEnabled = true;
}

} // namespace zel
