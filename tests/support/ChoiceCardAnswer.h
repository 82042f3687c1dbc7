#pragma once

#include "app/model/ZelCtrl.h"
#include "app/view/study/template/ChoiceCard.h"
#include "app/view/study/template/TestChoice.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "support/UiDriver.h"

namespace zeltest {

// Answers a choice card on screen as a person does: the start button of a timed test's ready
// panel, then, once the rows are there, the row of the answer, another row, or the star (a card
// that offers no star is missed instead). False when a person could not (the driver says why).
enum class ChoicePick { Right, Wrong, Star };

[[nodiscard]] inline bool answerChoiceCard(UiDriver& ui, zel::ChoiceCard& card, const zel::WordCardData& dealt, ChoicePick pick) {
    auto* test = dynamic_cast<zel::TestChoice*>(&card);
    if (test && !test->isPassPopup() && (!ui.waitForTappable(QStringLiteral("card.goBtn"), 5000) || !ui.tap(QStringLiteral("card.goBtn"))))
        return false;
    const auto module = card.cModule();
    if (!ui.waitUntil([module] { return !module->filledRows().isEmpty(); }, 5000, QStringLiteral("the candidate rows")))
        return false;
    if (pick == ChoicePick::Star && card.forgetBtn()) return ui.tap(QStringLiteral("card.forgetBtn"));
    const bool englishRows = module->isKorAnswer();
    const QString answer = englishRows ? dealt.eng : dealt.kor;
    for (int i = 0; i < 4; ++i) {
        const auto row = module->row(i);
        if (!row->isFilled()) continue;
        const bool isAnswer = row->shownText().remove(QLatin1Char('\r')) == answer;
        if (isAnswer == (pick == ChoicePick::Right)) return ui.tap(QStringLiteral("card.cModule.row%1").arg(i));
    }
    // A lesson of one word offers only its answer: the star stands in for a miss, else the time
    // running out (a timed test), else the one row there is.
    if (card.forgetBtn()) return ui.tap(QStringLiteral("card.forgetBtn"));
    if (test) return true;
    return ui.tap(QStringLiteral("card.cModule.row0"));
}

} // namespace zeltest
