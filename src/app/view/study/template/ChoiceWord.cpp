#include "app/view/study/template/ChoiceWord.h"

#include "app/ZelCtrl.h"
#include "app/consts/ZelValues.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr double EK_BAND_TOP = 186;
constexpr double KE_BAND_TOP = 180;
constexpr double BAND_HEIGHT = 404;
constexpr int ROWS_AFTER_MS = 100;
} // namespace

ChoiceWord::ChoiceWord(const QString& symbol, bool englishCandidates) : ChoiceCard(symbol, englishCandidates) {}

bool ChoiceWord::init() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card) return false;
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
    if (ZelCtrl::gi().applicationBaseType == korvane7::ApplicationBaseType::DESKTOP) isPressKeyEnabled = true;
}

ChoiceWordEK::ChoiceWordEK() : ChoiceWord(QStringLiteral("ChoiceWordEK"), false) {
    m_engTf = symbolPart<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = symbolPart<rt::TextField>(QStringLiteral("dictionTf"));
}

void ChoiceWordEK::showPrompt() { showEnglishPrompt(*m_engTf, *m_dictionTf, EK_BAND_TOP, BAND_HEIGHT); }

ChoiceWordKE::ChoiceWordKE() : ChoiceWord(QStringLiteral("ChoiceWordKE"), true) {
    m_korTf = symbolPart<rt::TextField>(QStringLiteral("korTf"));
}

void ChoiceWordKE::showPrompt() { showKoreanPrompt(*m_korTf, KE_BAND_TOP, BAND_HEIGHT); }

} // namespace zel
