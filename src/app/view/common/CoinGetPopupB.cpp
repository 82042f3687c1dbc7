/*
 * Reuses the base popup's buttons and sounds on another symbol and fills that symbol's message
 * from a template.
 */
#include "app/view/common/CoinGetPopupB.h"

#include "app/consts/PopupMsg.h"
#include "app/model/module/TfAsister.h"
#include "runtime/display/TextField.h"

namespace zel {

CoinGetPopupB::CoinGetPopupB(const QString& text) : CoinGetPopup(QStringLiteral("CoinGetPopupB"), true) {
    const auto mentTf = part<rt::TextField>(QStringLiteral("mentTf"));
    TfAsister::sizeAndLetterSpacing(*mentTf, MENT_SIZE, MENT_LETTER_SPACING);
    mentTf->setText(mentText(text));
}

// Only the first "_" splits: "3_50" gives coins "3" and achievement "50", so a template "n^m"
// becomes "50", a line break, "3". Without "_" the whole text is the coins and every "n" is simply
// removed.
QString CoinGetPopupB::mentText(const QString& coinsAndAchievement) {
    const qsizetype cut = coinsAndAchievement.indexOf(QLatin1Char('_'));
    const QString coins = cut < 0 ? coinsAndAchievement : coinsAndAchievement.left(cut);
    const QString achievement = cut < 0 ? QString() : coinsAndAchievement.mid(cut + 1);
    QString ment = PopupMsg::gi().getMsg(PopupMsg::GET_COIN_B);
    ment.replace(QLatin1Char('n'), achievement);
    ment.replace(QLatin1Char('m'), coins);
    ment.replace(QLatin1Char('^'), QLatin1Char('\n'));
    return ment;
}

} // namespace zel
