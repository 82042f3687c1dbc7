/*
 * Screens the text of an error report and builds the string that is sent. send() checks nothing
 * itself, so a caller has to ask refusal() first and send only when it returns an empty string.
 */
#include "app/view/study/CardErrorReport.h"

#include "app/ZelFacade.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/model/vo/WordCardData.h"
#include "korvane7/data/BadWordsFilter.h"
#include "korvane7/data/StringTool.h"

namespace zel {

QString CardErrorReport::refusal(const QString& text, const QString& promptSpelling) {
    const QString spelling = korvane7::StringTool::getOnlySpelling(text);
    // The prompt is compared in its reduced form, so the caller has to pass it already reduced.
    if (spelling.isEmpty() || (!promptSpelling.isEmpty() && spelling == promptSpelling)) return PopupMsg::BUG_NULL;
    if (korvane7::BadWordsFilter::isBadWord(text)) return PopupMsg::BAD_WORD;
    return {};
}

// For a card with wIdx 52 the text "typo" becomes "52|typo"; with no card it becomes "0|typo".
QString CardErrorReport::reportText(const QString& text) {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    return QString::number(card ? card->wIdx : 0) + QLatin1Char('|') + text;
}

void CardErrorReport::send(const QString& text) {
    ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST,
                                     CommonRequestData(CommonRequestData::BUG_REPORT, reportText(text), NextStep::BUG_SEND_OK));
}

} // namespace zel
