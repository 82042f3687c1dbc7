/*
 * Drives the desktop study from sign-in to the point a picture needs. The path is a chain:
 * atDesktopStudy reaches the aim screen or the ready panel, atWaveReady sets the aim if asked and
 * waits for the start button, and atFirstCard starts the wave. Card states then swap the wave's
 * own card for a chosen one through dealCard, while others tap side buttons or send a StudyView
 * message directly. Messages and changes to ZelCtrl come after the start-up steps, as they act on
 * a study screen that must already be there. Two links of the chain are exported for other
 * galleries.
 */
#include "gallery/DesktopStudyGalleryStates.h"

#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/control/TemplateTable.h"
#include "app/model/ZelCtrl.h"
#include "gallery/DealtCard.h"
#include "gallery/GalleryApp.h"
#include "support/PersonJourney.h"
#include "support/TemplateDouble.h"

namespace zeltest {

namespace {

using zel::StudyView;
using zel::ZelCtrl;

const zel::AppForm DESKTOP = zel::AppForm::desktop();

// Start-up to the desktop study screen of the learner's last lesson by the main menu's study
// button (the default study when both are offered); templates not built yet are the double.
bool atDesktopStudy(GalleryApp& app) {
    // Only types without a template get the double, so templates already in the table are kept. It
    // runs before sign-in, so the table is complete by the time a card can be dealt.
    for (const QString& type : zel::TemplateTable::types())
        if (!zel::TemplateTable::has(type))
            zel::TemplateTable::replaceForTests(type, {[] { return std::make_shared<TemplateDouble>(); }, {}});
    UiDriver& ui = app.ui();
    if (!app.startSignedIn(QStringLiteral("learner"), QStringLiteral("learner1234")) ||
        !ui.tap(QStringLiteral("FrontMenuDesktop.studyBtn")))
        return false;
    // isShown looks once and does not wait, so the pause gives the popup time to open. When only
    // one study is offered no popup comes and the step is skipped.
    ui.advance(50);
    if (ui.isShown(QStringLiteral("ChoiceStudyTypePopup")) && !ui.tap(QStringLiteral("ChoiceStudyTypePopup.dStudyBtn"))) return false;
    return ui.waitUntil([&ui] { return ui.isShown(QStringLiteral("study.SetAim")) || ui.isShown(QStringLiteral("study.WaveReadyDesktop")); },
                        30000, QStringLiteral("the aim screen or the wave-ready panel"));
}

bool atWaveReady(GalleryApp& app) {
    if (!atDesktopStudy(app)) return false;
    UiDriver& ui = app.ui();
    // The aim screen is optional: after atDesktopStudy either it or the ready panel is up, and
    // setting an aim is tried only in the first case.
    if (ui.isShown(QStringLiteral("study.SetAim")) && !journey::setAim(ui, 80)) return false;
    return ui.waitForTappable(QStringLiteral("study.WaveReadyDesktop.startWaveBtn"), 30000);
}

bool atFirstCard(GalleryApp& app) {
    if (!atWaveReady(app) || !app.ui().tap(QStringLiteral("study.WaveReadyDesktop.startWaveBtn"))) return false;
    app.ui().frames(60);
    return app.ui().isShown(QStringLiteral("study.card")) || app.fail(QStringLiteral("no card on show"));
}

// The deck is captured by value because the function is run after cardOf has returned. The wave's
// first card comes first, since dealCard needs a study screen on show.
GalleryState cardOf(const QString& deck) {
    return {QStringLiteral("desktop-study-card-") + deck, [deck](GalleryApp& app) { return atFirstCard(app) && dealCard(app, deck, false); }, DESKTOP};
}

// The deck contents panel (and the sentences beside it) stand clear of the study screen's avatar.
bool clearOfTheAvatar(GalleryApp& app) {
    const auto avatar = app.ui().find(QStringLiteral("study.cha"));
    const auto panel = app.ui().find(QStringLiteral("study.DeckInfoDesktop"));
    if (!avatar || !panel) return app.fail(QStringLiteral("no avatar or no deck contents panel"));
    const QRectF a = avatar->getBounds(nullptr), p = panel->getBounds(nullptr);
    // Both bounds are taken against the same null target, so they can be compared. Rectangles that
    // only share an edge do not intersect in Qt: an avatar ending at x = 300 passes beside a panel
    // starting at 300.
    return !a.intersects(p) || app.fail(QStringLiteral("the deck contents panel covers the avatar"));
}

bool deckContentsScrolled(GalleryApp& app) {
    UiDriver& ui = app.ui();
    if (!atWaveReady(app) || !ui.tap(QStringLiteral("study.WaveReadyDesktop.showDeckInfoBtn"))) return false;
    ui.advance(1000);
    // The fullest of the short-term decks, so that the wheel has rows to move.
    int fullest = 1;
    // The strict comparison keeps the lower deck on a tie: sizes 3, 5, 5 with the rest smaller
    // give deck 2. If all eight are empty, deck 1 stays chosen.
    for (int i = 2; i <= 8; ++i)
        if (ZelCtrl::gi().getDeck(QStringLiteral("D%1").arg(i))->size() > ZelCtrl::gi().getDeck(QStringLiteral("D%1").arg(fullest))->size())
            fullest = i;
    if (!ui.tap(QStringLiteral("study.DeckInfoDesktop.deck%1").arg(fullest)) ||
        !ui.waitForTappable(QStringLiteral("study.DeckInfoDesktop.row0"), 1000))
        return false;
    const QPointF list = ui.find(QStringLiteral("study.DeckInfoDesktop.maskMc"))->getBounds(nullptr).center();
    app.host().wheel(list, -1);
    app.host().wheel(list, -1);
    ui.frames(40);
    return clearOfTheAvatar(app);
}

// A row clicked: its example sentences beside the list.
bool deckContentsSentence(GalleryApp& app) {
    // row3 is tapped after the list has moved, so it has to be within view then. The avatar check
    // is repeated because the sentences now stand open beside the list.
    return deckContentsScrolled(app) && app.ui().tap(QStringLiteral("study.DeckInfoDesktop.row3")) &&
           app.ui().waitForTappable(QStringLiteral("study.DeckInfoDesktop.SentenceViewDesktop.closeBtn"), 1000) && clearOfTheAvatar(app);
}

bool sidePanel(GalleryApp& app, const QString& button, const QString& shown) {
    return atFirstCard(app) && app.ui().tap(QStringLiteral("study.card.CardSideTab.") + button) &&
           app.ui().waitForTappable(shown, 1000);
}

} // namespace

// These two wrappers give other galleries the helpers above, which the unnamed namespace keeps
// local.
bool atDesktopStudyCard(GalleryApp& app) { return atFirstCard(app); }
bool atDesktopWaveReady(GalleryApp& app) { return atWaveReady(app); }

QList<GalleryState> desktopStudyGalleryStates() {
    QList<GalleryState> states{
        {QStringLiteral("desktop-study-aim-setting"),
         [](GalleryApp& app) { return atDesktopStudy(app) && app.ui().waitForTappable(QStringLiteral("study.SetAim.okBtn"), 30000); },
         DESKTOP},
        {QStringLiteral("desktop-study-wave-ready-waiting"),
         [](GalleryApp& app) {
             if (!atDesktopStudy(app)) return false;
             UiDriver& ui = app.ui();
             // The aim step of atWaveReady is repeated here instead of calling that helper,
             // because it goes on until the start button is tappable, and this picture shows the
             // panel before that.
             if (ui.isShown(QStringLiteral("study.SetAim")) && !journey::setAim(ui, 80)) return false;
             return ui.waitUntil([&ui] { return ui.isShown(QStringLiteral("study.WaveReadyDesktop")); }, 10000,
                                 QStringLiteral("the wave-ready panel"));
         },
         DESKTOP},
        // The learner has long-term cards due: the ready panel offers the long-term study too.
        {QStringLiteral("desktop-study-wave-ready-long-term-offered"), atWaveReady, DESKTOP},
        {QStringLiteral("desktop-study-deck-contents-scrolled"), deckContentsScrolled, DESKTOP},
        {QStringLiteral("desktop-study-deck-contents-sentence"), deckContentsSentence, DESKTOP},
    };
    for (const QString& deck : {zel::DeckType::DECKN, zel::DeckType::DECK1, zel::DeckType::DECK2, zel::DeckType::DECK3,
                                zel::DeckType::DECK4, zel::DeckType::DECK5, zel::DeckType::DECK6, zel::DeckType::DECK7,
                                zel::DeckType::DECK8})
        states << cardOf(deck);
    states << GalleryState{QStringLiteral("desktop-study-card-review-wave"),
                           [](GalleryApp& app) { return atFirstCard(app) && dealCard(app, zel::DeckType::DECK2, true); }, DESKTOP}
           // The star of a deck-1 card, clicked: its point pops up over the star.
           << GalleryState{QStringLiteral("desktop-study-point-popup"),
                           [](GalleryApp& app) {
                               if (!atFirstCard(app) || !dealCard(app, zel::DeckType::DECK1, false) ||
                                   !app.ui().tap(QStringLiteral("study.card.forgetBtn")))
                                   return false;
                               app.ui().frames(6);
                               return app.ui().isShown(QStringLiteral("study.PointIcon")) || app.fail(QStringLiteral("no point icon"));
                           },
                           DESKTOP}
           << GalleryState{QStringLiteral("desktop-study-settings"),
                           [](GalleryApp& app) { return sidePanel(app, QStringLiteral("settingBtn"), QStringLiteral("study.SideSetting.closeBtn")); },
                           DESKTOP}
           << GalleryState{QStringLiteral("desktop-study-report"),
                           [](GalleryApp& app) {
                               return sidePanel(app, QStringLiteral("reportBtn"), QStringLiteral("study.SideReport.submitBtn")) &&
                                      app.ui().type(QStringLiteral("study.SideReport.mentTf"), QStringLiteral("뜻이 틀렸어요"));
                           },
                           DESKTOP}
           // Past an hour of study today: the clock goes on from the time the member data gave.
           << GalleryState{QStringLiteral("desktop-study-clock-past-an-hour"),
                           [](GalleryApp& app) {
                               if (!atFirstCard(app)) return false;
                               // The time is set first and RESET sent after it, so that the screen
                               // takes up the new value. Two seconds on, 00:59:58 must read
                               // exactly 01:00:00, which proves the carry into the hours.
                               ZelCtrl::gi().todayStudyTime = QStringLiteral("00:59:58");
                               app.send(StudyView::RESET);
                               app.ui().advance(2000);
                               return app.ui().text(QStringLiteral("study.RightInfo.timeTf")) == QStringLiteral("01:00:00") ||
                                      app.fail(QStringLiteral("the clock shows ") + app.ui().text(QStringLiteral("study.RightInfo.timeTf")));
                           },
                           DESKTOP}
           << GalleryState{QStringLiteral("desktop-study-finish"),
                           [](GalleryApp& app) {
                               // The finish is called up by its message straight from the ready
                               // panel, so no card has to be answered first.
                               if (!atWaveReady(app)) return false;
                               app.send(StudyView::MAKE_STUDY_FINISH);
                               return app.ui().waitForTappable(QStringLiteral("study.StudyFinish.libraryBtn"), 1000);
                           },
                           DESKTOP};
    return states;
}

} // namespace zeltest
