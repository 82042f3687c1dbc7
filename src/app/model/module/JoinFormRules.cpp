/*
 * Checks sign-up input and returns the first rule it breaks, as a pair of codes for the field and
 * the popup. A default Verdict has an empty popup code and so counts as passed.
 */
#include "app/model/module/JoinFormRules.h"

#include "app/consts/PopupMsg.h"
#include "app/model/module/DataLimit.h"
#include "korvane7/data/StringTool.h"

namespace zel {

namespace {
const QString RESET_ID = QStringLiteral("11");
const QString RESET_PW = QStringLiteral("12");
const QString RESET_PW2 = QStringLiteral("13");
const QString RESET_PW_ALL = QStringLiteral("14");
} // namespace

JoinFormRules::Verdict JoinFormRules::id(const QString& id) {
    if (!DataLimit::isOnlyEngNumber(id)) return {RESET_ID, PopupMsg::PLZ_ID_RULE};
    // An empty id gets past the character rule and is stopped here by its length.
    if (id.size() < ID_MIN || id.size() > ID_MAX) return {RESET_ID, PopupMsg::PLZ_ID_RULE2};
    return {};
}

// The order decides the message: "abc" and "abd" are reported as too short, not as different.
JoinFormRules::Verdict JoinFormRules::passwords(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty()) return {RESET_PW, PopupMsg::PLZ_INPUT_PW};
    if (first.size() < PW_MIN) return {RESET_PW, PopupMsg::PLZ_PW_RULE};
    if (second.size() < PW_MIN) return {RESET_PW2, PopupMsg::PLZ_PW_RULE};
    if (first != second) return {RESET_PW_ALL, PopupMsg::PW_NOT_SAME};
    return {};
}

bool JoinFormRules::isBlankRecommender(const QString& text) {
    return korvane7::StringTool::getOnlySpelling(text).isEmpty();
}

} // namespace zel
