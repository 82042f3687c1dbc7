/*
 * Brings the app to the pictures of the typed and judged exercise cards. dealCard reaches the
 * first card by taps, puts a word of its own into ZelCtrl and sends the notification that deals
 * it, with the deck deciding the template. previewTyped builds on that for the preview: it taps
 * the know button, then the given keys. The words and keys in the list are chosen so that each run
 * stops at the moment to be shown.
 */
#include "gallery/TemplateTypingGalleryStates.h"

#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/control/TemplateTable.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/WordCardData.h"
#include "gallery/GalleryApp.h"
#include "support/PersonJourney.h"
#include "support/TemplateDouble.h"

#include <memory>

namespace zeltest {

namespace {

// A card dealt on the study screen of lesson 1001's first wave, reached by taps, as the engine deals
// one: the template its deck asks for, at rest, its buttons taking taps. Templates not built yet are
// stood in for by the template double.
bool dealCard(GalleryApp& app, const QString& deck, const QString& eng, const QString& kor) {
    for (const QString& type : zel::TemplateTable::types())
        if (!zel::TemplateTable::has(type))
            zel::TemplateTable::replaceForTests(type, {[] { return std::make_shared<TemplateDouble>(); }, {}});
    app.start();
    UiDriver& ui = app.ui();
    if (!journey::reachFirstCard(ui)) return false;
    ui.frames(60);
    zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
    auto card = zel::WordCardData::create();
    card->deck = deck;
    card->wIdx = 100103;
    card->eng = eng;
    card->kor = kor;
    card->speech = QStringLiteral("n");
    card->diction = QStringLiteral("[ˈæpl]");
    // The card and the wave type have to be in place before MAKE_CARD is sent, since the new card
    // is dealt from them.
    ctrl.cardData = card;
    ctrl.waveType = zel::ZelCtrl::WAVE_STUDY;
    app.send(zel::StudyView::MAKE_CARD);
    ui.frames(60);
    ui.advance(1000); // the preview's buttons take taps 800 ms after the card appears
    return ui.isShown(QStringLiteral("study.card")) || app.fail(QStringLiteral("no card on show"));
}

bool previewTyped(GalleryApp& app, const QString& eng, const QString& kor, const QStringList& taps) {
    if (!dealCard(app, zel::DeckType::DECKN, eng, kor)) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(QStringLiteral("Preview.knowBtn"))) return false;
    // A key is named as a child of the panel, so "$a" taps Preview.keyPanel.$a. The first key that
    // cannot be tapped fails the state.
    for (const QString& key : taps)
        if (!ui.tap(QStringLiteral("Preview.keyPanel.") + key)) return false;
    ui.frames(2);
    return true;
}

} // namespace

QList<GalleryState> templateTypingGalleryStates() {
    return {
        {QStringLiteral("preview-letter-typing"),
         [](GalleryApp& app) {
             return previewTyped(app, QStringLiteral("apple"), QStringLiteral("사과"), {"$a", "$p", "$p"});
         }},
        {QStringLiteral("preview-keyboard-shifted"),
         [](GalleryApp& app) {
             // Shift is the only key tapped, so the one letter of the word is still to be typed.
             return previewTyped(app, QStringLiteral("I"), QStringLiteral("나"), {"$shift"});
         }},
        {QStringLiteral("preview-word-mode-typing"),
         [](GalleryApp& app) {
             // The hyphen is not among the keys: after w, e, l, l the next one is k, and the run
             // stops with o, w, n still to come.
             return previewTyped(app, QStringLiteral("well-known"), QStringLiteral("잘 알려진"),
                                 {"$w", "$e", "$l", "$l", "$k", "$n"});
         }},
        {QStringLiteral("preview-answer-shown"),
         [](GalleryApp& app) {
             // The keys spell "tacecare" for "take care": the space is left out and a c stands
             // where the k belongs. The confirm button therefore meets a wrong answer, and the
             // state is reached only if the answer text shows.
             if (!previewTyped(app, QStringLiteral("take care"), QStringLiteral("조심하다, 돌보다"),
                               {"$t", "$a", "$c", "$e", "$c", "$a", "$r", "$e", "$confirmBtn"}))
                 return false;
             app.ui().advance(100);
             return app.ui().isShown(QStringLiteral("Preview.answerTf")) || app.fail(QStringLiteral("no answer shown"));
         }},
        {QStringLiteral("ox-card"),
         [](GalleryApp& app) { return dealCard(app, zel::DeckType::DECK1, QStringLiteral("apple"), QStringLiteral("사과")); }},
        {QStringLiteral("match-card-turned"),
         [](GalleryApp& app) {
             if (!dealCard(app, zel::DeckType::DECK2, QStringLiteral("apple"), QStringLiteral("사과"))) return false;
             if (!app.ui().tap(QStringLiteral("MatchWord.card1.changeBtn"))) return false;
             app.ui().frames(8);
             return true;
         }},
    };
}

} // namespace zeltest
