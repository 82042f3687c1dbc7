#include "app/view/study/template/ChoiceWord.h"

#include "app/ZelCtrl.h"
#include "app/consts/ZelValues.h"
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
    if (ZelCtrl::gi().applicationBaseType == korvane7::ApplicationBaseType::DESKTOP) isPressKeyEnabled = true;
}

ChoiceWordEK::ChoiceWordEK() : ChoiceWord(QStringLiteral("ChoiceWordEK"), false) {}

const ChoiceLayout& ChoiceWordEK::layoutFor(bool phone) const {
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

ChoiceWordKE::ChoiceWordKE() : ChoiceWord(QStringLiteral("ChoiceWordKE"), true) {}

const ChoiceLayout& ChoiceWordKE::layoutFor(bool phone) const {
    static const ChoiceLayout PHONE{QStringLiteral("ChoiceWordKE"), 180, 404, KOR_PROMPT_SIZES_PHONE,
                                    ChoiceModule::phoneLayout()};
    static const ChoiceLayout DESKTOP{QStringLiteral("ChoiceWordKEDesktop"), 166, 254, KOR_PROMPT_SIZES_DESKTOP,
                                      ChoiceModule::desktopLayout()};
    return phone ? PHONE : DESKTOP;
}

void ChoiceWordKE::takeParts() { m_korTf = part<rt::TextField>(QStringLiteral("korTf")); }

void ChoiceWordKE::showPrompt() { showKoreanPrompt(*m_korTf); }

} // namespace zel
