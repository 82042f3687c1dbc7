/*
 * Puts a chosen card on the study screen by storing the card and the wave type in the controller
 * first and then sending MAKE_CARD, which carries no card itself.
 */
#include "gallery/DealtCard.h"

#include "app/consts/StudyView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/WordCardData.h"
#include "gallery/GalleryApp.h"

namespace zeltest {

zel::WordCardPtr familyCard(const QString& deck) {
    auto card = zel::WordCardData::create();
    card->deck = deck;
    card->wIdx = 100103;
    card->eng = QStringLiteral("family");
    card->kor = QStringLiteral("가족");
    card->speech = QStringLiteral("n");
    return card;
}

bool dealCard(GalleryApp& app, const QString& deck, bool review) {
    zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
    ctrl.cardData = familyCard(deck);
    ctrl.waveType = review ? zel::ZelCtrl::WAVE_REVIEW : zel::ZelCtrl::WAVE_STUDY;
    app.send(zel::StudyView::MAKE_CARD);
    app.ui().frames(60);
    // Only a card with a choice module waits for its first row; for others the wait is skipped and
    // the card's own visibility decides.
    if (app.ui().isShown(QStringLiteral("cModule")) && !app.ui().waitForTappable(QStringLiteral("cModule.row0"), 5000))
        return false;
    return app.ui().isShown(QStringLiteral("study.card")) || app.fail(QStringLiteral("no card on show"));
}

} // namespace zeltest
