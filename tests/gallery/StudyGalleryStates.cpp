/*
 * Brings the app by taps to each picture of the study screen and returns these routes as a list of
 * named states. The routes build on one another: the aim chooser leads to the wave-ready screen
 * and that to the first card, from where a card is dealt or a notification sent as the engine
 * would. A route returns false as soon as one tap or wait fails. ZelCtrl, the template table and
 * the double's rule are reached globally, so a value set there must be in place before the step
 * that uses it.
 */
#include "gallery/StudyGalleryStates.h"

#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/control/TemplateTable.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/StudyTimer.h"
#include "gallery/DealtCard.h"
#include "gallery/GalleryApp.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "standin/StandinService.h"
#include "support/PersonJourney.h"
#include "support/TemplateDouble.h"

namespace zeltest {

namespace {

using zel::StudyView;
using zel::ZelCtrl;

// The demo learner's words 1-6 of lesson 1001 in deck D3, studied on different days.
bool giveDeck3(GalleryApp& app) {
    // The words get the ids 100101 to 100106. OR REPLACE lets the insert go through where a row
    // with the same key is already stored, and the first statement that fails ends the loop.
    for (int n = 1; n <= 6; ++n)
        if (!app.standin().service().store().exec(
                QStringLiteral("INSERT OR REPLACE INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre, last_dt,"
                               " correct_amt, wrong_amt, combo_info, sub_info, log) VALUES (1001, ?, 1001, 'D3', 'D2', ?,"
                               " 2, 1, '1i0i0', '100000', '')"),
                {100100 + n, QStringLiteral("202601%1090000").arg(7 - n, 2, 10, QLatin1Char('0'))}))
            return app.fail(QStringLiteral("the demo learner's cards could not be stored"));
    return true;
}

// Start-up to the aim chooser of lesson 1001's short-term study, by taps; templates not built yet
// are stood in for by the template double.
bool atAimChoice(GalleryApp& app, bool withDeck3 = false) {
    // Only types without a template of their own get the double, so a built template still shows
    // its real picture. This comes before the app starts, so the table is filled before a card can
    // be dealt.
    for (const QString& type : zel::TemplateTable::types())
        if (!zel::TemplateTable::has(type))
            zel::TemplateTable::replaceForTests(type, {[] { return std::make_shared<TemplateDouble>(); }, {}});
    UiDriver& ui = app.ui();
    if (!app.startSignedIn(QStringLiteral("demo"), QStringLiteral("demo1234"))) return false;
    if (withDeck3 && !giveDeck3(app)) return false;
    return journey::openLibrary(ui) && journey::openLesson(ui) && journey::startShortTermStudy(ui) &&
           ui.waitForTappable(QStringLiteral("study.SetAim.okBtn"), 30000);
}

// Waits until the start button takes taps, not merely until the screen shows. withDeck3 is handed
// down because the cards are stored on the way to the aim chooser, before the library and the
// lesson are opened.
bool atWaveReady(GalleryApp& app, bool withDeck3 = false) {
    return atAimChoice(app, withDeck3) && journey::setAim(app.ui(), 80) &&
           app.ui().waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 30000);
}

bool atFirstCard(GalleryApp& app) {
    if (!atWaveReady(app) || !journey::startWave(app.ui())) return false;
    app.ui().frames(60); // the card has driven in
    return true;
}

// The lambda copies deck because it runs long after the caller's loop variable is gone. The deck's
// string ends the state's name, so no two decks may share one: the gallery refuses a repeated
// name.
GalleryState cardOf(const QString& deck) {
    return {QStringLiteral("study-card-") + deck, [deck](GalleryApp& app) { return atFirstCard(app) && dealCard(app, deck, false); }};
}

// A step the engine asks for, on the study screen of a running study.
bool stepScreen(GalleryApp& app, const QString& notification, const QString& tappable, bool longTerm = false) {
    if (!atWaveReady(app)) return false;
    // Written on each call, false included, and before the notification goes out, so that whatever
    // handles it finds the right kind of study.
    ZelCtrl::gi().isSL = longTerm;
    app.send(notification);
    return app.ui().waitForTappable(tappable, 1000);
}

// The wave-ready screen of a review wave or in last-word mode: there, but unseen.
bool unseenWaveReady(GalleryApp& app, bool review) {
    // Success is turned round here: the step passes when the screen is not shown and fails with a
    // message when it is.
    if (!atWaveReady(app)) return false;
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (review) ctrl.waveType = ZelCtrl::WAVE_REVIEW;
    else ctrl.isLastWord = true;
    app.send(StudyView::MAKE_WAVE_READY); // the moment it is built: a review wave starts 10 ms later
    return !app.ui().isShown(QStringLiteral("study.WaveReady")) || app.fail(QStringLiteral("the wave-ready screen shows"));
}

// Has the six D3 cards stored so that the list has a row0 to wait for. The wait for deck3 comes
// before the look at y, because find's result is used directly and needs the panel to exist. The
// tap then waits for y to be 0, as one aimed at a panel still moving could miss.
bool deckContentsOnD3(GalleryApp& app) {
    UiDriver& ui = app.ui();
    return atWaveReady(app, true) && ui.tap(QStringLiteral("study.DeckInfo.moveBtn")) &&
           ui.waitForTappable(QStringLiteral("study.DeckInfo.deck3"), 3000) &&
           ui.waitUntil([&ui] { return ui.find(QStringLiteral("study.DeckInfo"))->y() == 0; }, 3000, QStringLiteral("the panel up")) &&
           ui.tap(QStringLiteral("study.DeckInfo.deck3")) && ui.waitForTappable(QStringLiteral("study.DeckInfo.row0"), 1000);
}

// The test timer's ring over a card, `frames` into a count from `seconds`.
bool timerRing(GalleryApp& app, int seconds, int frames) {
    if (!atFirstCard(app)) return false;
    auto timer = std::make_shared<zel::StudyTimer>();
    // 375 is half the phone's width of 750.
    timer->setPosition(375, 640);
    const auto study = app.ui().findAs<rt::DisplayObjectContainer>(QStringLiteral("study"));
    if (!study) return app.fail(QStringLiteral("no study screen"));
    study->addChild(timer);
    // The count starts only now, with the timer already on the screen, so frames alone decides how
    // far the ring has gone: the two states take 15 and 45 frames of a count from 5.
    timer->setNumber(seconds);
    app.ui().frames(frames);
    return true;
}

// Two cards were left of today's aim: the double answers the wave right and the aim is reached.
bool aimReachedInAWave(GalleryApp& app) {
    // The stored aim takes the place of the chooser: the run below goes from starting the study
    // straight to starting the wave, without setAim.
    if (!app.standin().service().store().exec(QStringLiteral(
            "INSERT OR REPLACE INTO aims (member_idx, reg_dt, aim_cnt, aim_max) VALUES (1001, '2026-01-05 08:00:00', 2, 50)")))
        return app.fail(QStringLiteral("the aim could not be stored"));
    // Every card answered right by the template double, built templates too: the picture is the popup's.
    for (const QString& type : zel::TemplateTable::types())
        zel::TemplateTable::replaceForTests(type, {[] { return std::make_shared<TemplateDouble>(); }, {}});
    // Set only after the aim is stored, so the early return above leaves no rule behind.
    TemplateDouble::rule = [](const zel::WordCardData&) { return TemplateDouble::Answer::Right; };
    UiDriver& ui = app.ui();
    // The result is kept, not returned at once, so that the rule is reset after a failure too. The
    // last wait is 10 * 60 * 1000 = 600000 ms, twenty times the usual 30000, because the double
    // has to answer the wave's cards before the pop-up comes.
    const bool reached = app.startSignedIn(QStringLiteral("demo"), QStringLiteral("demo1234")) && journey::openLibrary(ui) &&
                         journey::openLesson(ui) && journey::startShortTermStudy(ui) && journey::startWave(ui) &&
                         ui.waitForTappable(QStringLiteral("study.PopupFinishAim.goStudyContinueBtn"), 10 * 60 * 1000);
    TemplateDouble::resetRules(); // the rule is the run's: the next states answer nothing by themselves
    return reached;
}

} // namespace

// Nothing is driven here; a state's function runs later, when the gallery hands it an app.
// Functions with further parameters are wrapped in lambdas, while those taking just the app go in
// as they are.
QList<GalleryState> studyGalleryStates() {
    QList<GalleryState> states{
        {QStringLiteral("study-aim-setting"), [](GalleryApp& app) { return atAimChoice(app); }},
        {QStringLiteral("study-aim-setting-300-chosen"),
         [](GalleryApp& app) { return atAimChoice(app) && app.ui().tap(QStringLiteral("study.SetAim.word4")); }},
        {QStringLiteral("study-wave-ready"), [](GalleryApp& app) { return atWaveReady(app); }},
        {QStringLiteral("study-wave-ready-waiting"),
         [](GalleryApp& app) {
             // Waits for the screen alone and not for its start button, unlike atWaveReady, so the
             // picture can show it before the button takes taps.
             return atAimChoice(app) && journey::setAim(app.ui()) &&
                    app.ui().waitUntil([&app] { return app.ui().isShown(QStringLiteral("study.WaveReady")); }, 10000,
                                       QStringLiteral("the wave-ready screen"));
         }},
        // The learner has long-term cards due: the wave-ready screen offers the long-term study.
        {QStringLiteral("study-wave-ready-long-term-offered"),
         [](GalleryApp& app) {
             UiDriver& ui = app.ui();
             if (!app.startSignedIn(QStringLiteral("learner"), QStringLiteral("learner1234")) || !journey::openLibrary(ui) ||
                 !journey::openLesson(ui) || !journey::startShortTermStudy(ui))
                 return false;
             // Either screen ends the wait, since an aim may already stand for this learner; the
             // next step sets one only when the chooser is what came up.
             if (!ui.waitUntil([&ui] { return ui.isShown(QStringLiteral("study.SetAim")) || ui.isShown(QStringLiteral("study.WaveReady")); },
                               30000, QStringLiteral("the aim or the wave-ready screen")))
                 return false;
             if (ui.isShown(QStringLiteral("study.SetAim")) && !journey::setAim(ui)) return false;
             return ui.waitForTappable(QStringLiteral("study.WaveReady.goLstudyBtn"), 30000) &&
                    ui.waitForTappable(QStringLiteral("study.WaveReady.startWaveBtn"), 30000);
         }},
        {QStringLiteral("study-wave-ready-review-wave-unseen"), [](GalleryApp& app) { return unseenWaveReady(app, true); }},
        {QStringLiteral("study-wave-ready-last-word-unseen"), [](GalleryApp& app) { return unseenWaveReady(app, false); }},
        {QStringLiteral("study-deck-contents-d3"), deckContentsOnD3},
        {QStringLiteral("study-deck-contents-sentence"),
         [](GalleryApp& app) {
             return deckContentsOnD3(app) && app.ui().tap(QStringLiteral("study.DeckInfo.row0")) &&
                    app.ui().waitForTappable(QStringLiteral("study.SentenceView.closeBtn"), 1000);
         }},
    };
    for (const QString& deck : {zel::DeckType::DECKN, zel::DeckType::DECK1, zel::DeckType::DECK2, zel::DeckType::DECK3,
                                zel::DeckType::DECK4, zel::DeckType::DECK5, zel::DeckType::DECK6, zel::DeckType::DECK7,
                                zel::DeckType::DECK8})
        states << cardOf(deck);
    states << GalleryState{QStringLiteral("study-card-review-wave"),
                           [](GalleryApp& app) { return atFirstCard(app) && dealCard(app, zel::DeckType::DECK2, true); }}
           // The star of the first card, tapped: its point pops up where it was earned.
           << GalleryState{QStringLiteral("study-point-popup"),
                           [](GalleryApp& app) {
                               if (!atFirstCard(app) || !app.ui().tap(QStringLiteral("study.card.forgetBtn"))) return false;
                               app.ui().frames(6);
                               return true;
                           }}
           << GalleryState{QStringLiteral("study-timer-ring-first-half"), [](GalleryApp& app) { return timerRing(app, 5, 15); }}
           << GalleryState{QStringLiteral("study-timer-ring-second-half"), [](GalleryApp& app) { return timerRing(app, 5, 45); }}
           << GalleryState{QStringLiteral("study-aim-reached"), aimReachedInAWave}
           << GalleryState{QStringLiteral("study-finish"),
                           [](GalleryApp& app) {
                               return stepScreen(app, StudyView::MAKE_STUDY_FINISH, QStringLiteral("study.StudyFinish.libraryBtn"));
                           }}
           << GalleryState{QStringLiteral("study-long-term-end"),
                           [](GalleryApp& app) {
                               // The last argument sets the long-term flag, and the button waited
                               // for belongs to the long-term form of the stop pop-up.
                               return stepScreen(app, StudyView::MAKE_STUDY_STOP,
                                                 QStringLiteral("study.StudyStopPopupLong.libraryBtn"), true);
                           }};
    return states;
}

} // namespace zeltest
