/*
 * Builds the states of the review card, its detail panel, the letter scramble and the writing
 * templates. One helper does the common work: it starts the app, sets the study's fields in the
 * shared ZelCtrl, fills a card from a Word and a Deal, and waits until the card's view has slid
 * in. The states then differ in the deal they ask for and in the taps and keys that follow. The
 * study fields and the card's data have to be complete before the view is built from them. A
 * failed step ends a state with false.
 */
#include "gallery/ReviewGalleryStates.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/DeckType.h"
#include "app/control/ScreenTable.h"
#include "app/model/flow/FlowDuck.h"
#include "app/model/flow/FlowMaster.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/Card.h"
#include "app/view/study/CardTemplate.h"
#include "app/view/user/UserMediator.h"
#include "app/view/shell/Base.h"
#include "gallery/GalleryApp.h"

#include <cmath>
#include <memory>

namespace zeltest {

namespace {

using zel::ZelCtrl;

// The texts of one card. Parentheses in the example mark the answer, and ^ separates lines: the
// two in LONG_WORD's example make its three lines. The remark may be empty.
struct Word {
    QString eng, kor, diction, speech, example, exampleKor, remark;
};

// Several states depend on this word's spelling: the scramble answer taps six pieces for its six
// letters, and the writing states type "mot", "mather" or "mother" against it.
const Word SHORT_WORD{QStringLiteral("mother"), QStringLiteral("어머니, 엄마"), QStringLiteral("ˈmʌðər"),
                      QStringLiteral("n"), QStringLiteral("My (mother) cooks dinner every evening."),
                      QStringLiteral("우리 어머니는 매일 저녁 식사를 요리하신다."), QString()};
// The longest texts a card holds: a phrase, a meaning of several parts, a three-line example and
// a remark of several lines, so that the panel scrolls.
const Word LONG_WORD{QStringLiteral("take care of"), QStringLiteral("~을 돌보다, 책임지다, 처리하다"),
                     QStringLiteral("teɪk kɛər ʌv"), QStringLiteral("v"),
                     QStringLiteral("My grandmother will (take care of) the puppy^while we are away on our trip^"
                                    "to the mountains next week."),
                     QStringLiteral("우리가 다음 주에 산으로 여행을 가 있는 동안^할머니께서 강아지를 돌봐 주실 것이다."),
                     QStringLiteral("look after 와 같은 뜻^take care! 는 \"잘 가\"라는 인사^"
                                    "care for 는 \"좋아하다\"의 뜻도 있다^cared, caring^careful 조심하는^"
                                    "careless 부주의한^carefully 조심스럽게^caregiver 돌보는 사람")};

// How a card is dealt: the wave, the study, the card's deck and the others after it in the wave.
struct Deal {
    // The defaults describe a short-term review card with eleven others in the wave, so a state
    // sets only what differs.
    bool reviewWave = true;
    // Selects the flow, the isSL flag and the study type together. It also picks the background,
    // but only outside a review wave.
    bool longTerm = false;
    QString deck = zel::DeckType::DECK3;
    // Zero leaves the wave's deck without any added cards, which is how the "last" state is made.
    int othersInWave = 11;
    // Changes the card after the word's texts are filled in, so it can override any of them. It
    // may be left empty.
    std::function<void(zel::WordCardData&)> prepare;
};

// A phrase in a sentence of two lines: every word of its bracket is typed.
const Word PHRASE{QStringLiteral("take care of"), QStringLiteral("~을 돌보다"), QStringLiteral("teɪk kɛər ʌv"),
                  QStringLiteral("v"), QStringLiteral("Grandma will (take care of) our little puppy this weekend."),
                  QStringLiteral("이번 주말에는 할머니께서 우리 강아지를 돌봐 주실 것이다."), QString()};

// The shell after the intro with no screen over it, the study's background on, and one card dealt
// into the screen layer as the study screen deals it, slid in.
bool dealCard(GalleryApp& app, const Word& word, const Deal& deal = {}) {
    // Done before the app starts, so the table already holds this entry when the shell comes up.
    zel::ScreenTable::replaceMediator(zel::ContentsType::USER, zel::UserMediator::NAME, {});
    if (!app.startPastIntro()) return false;
    app.host().stage().setMouseIsTouch(true); // the phone form
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The reset comes before the assignments below, so that it cannot undo them.
    ctrl.resetStudy();
    if (deal.longTerm) ctrl.flow = std::make_shared<zel::FlowMaster>();
    else ctrl.flow = std::make_shared<zel::FlowDuck>();
    ctrl.isSL = deal.longTerm;
    ctrl.studyType = deal.longTerm ? ZelCtrl::STUDY_TYPE_LONG : ZelCtrl::STUDY_TYPE_DEFAULT;
    ctrl.waveType = deal.reviewWave ? ZelCtrl::WAVE_REVIEW : ZelCtrl::WAVE_STUDY;
    ctrl.isDeck8WriteMode = true;
    ctrl.tryAgainTime = 1500;
    ctrl.isDoReviewTouch = false;
    // These are blank cards that only make up the wave's size. The dealt card is not among them;
    // it is handed over as cardData.
    for (int i = 0; i < deal.othersInWave; ++i) ctrl.deckWave->append(zel::WordCardData::create());
    auto card = zel::WordCardData::create();
    card->deck = deal.deck;
    card->wIdx = 900001;
    card->eng = word.eng;
    card->kor = word.kor;
    card->diction = word.diction;
    card->speech = word.speech;
    card->exampleBlankFill = word.example;
    // Derived from the example here rather than kept in Word, so the two cannot drift apart.
    card->otherAnswer = zel::WordCardData::makeOtherAnswer(word.example);
    card->exampleKor = word.exampleKor;
    card->remark = word.remark;
    // Runs before the view is built, so a changed miss count or previous deck is already in place
    // when the template is set up.
    if (deal.prepare) deal.prepare(*card);
    ctrl.cardData = card;
    app.send(zel::BaseView::CHANGE_BG, deal.reviewWave ? zel::BaseView::BG_REVIEW
                                                       : (deal.longTerm ? zel::BaseView::BG_LONG_STUDY : zel::BaseView::BG_DEFAULT));
    auto host = std::make_shared<zel::Card>();
    // This name is the root of the paths the states tap, such as card.touchMc and card.addBtn.
    host->setName(QStringLiteral("card"));
    app.shell()->sectionPanel()->addChild(host);
    if (host->setData(card) != zel::Card::SetUp::Ready) return app.fail(QStringLiteral("the card was not built"));
    host->driveIn();
    host->component()->setIcon();
    // Resting alone would not tell where the card stopped, and a position near zero alone could be
    // a moment of the slide, so both are asked. The half-unit margin allows for rounding. The
    // lambda's copy of the pointer keeps the card alive while it is polled.
    return app.ui().waitUntil([host] { return !host->isMovingX() && std::abs(host->y()) < 0.5 && std::abs(host->x()) < 0.5; },
                              5000, QStringLiteral("the card slid in"));
}

// Deck, wave and study stay at Deal's defaults; only the card's changes and the wave's size can be
// chosen.
bool reviewCard(GalleryApp& app, const Word& word, const std::function<void(zel::WordCardData&)>& prepare = {},
                int othersInWave = 11) {
    Deal deal;
    deal.prepare = prepare;
    deal.othersInWave = othersInWave;
    return dealCard(app, word, deal);
}

// Letters typed on the on-screen keys, then (when `confirm`) the confirm key.
bool typeOnKeys(GalleryApp& app, const QString& letters, bool confirm) {
    UiDriver& ui = app.ui();
    // The "a" key stands for the whole panel: once it can be tapped, the keys are taken to be up.
    if (!ui.waitForTappable(QStringLiteral("keyPanel.$a"), 5000)) return false;
    // Each character becomes part of a key's name, "m" giving keyPanel.$m, so the text may hold
    // only characters that have a key of that name.
    for (const QChar ch : letters)
        if (!ui.tap(QStringLiteral("keyPanel.$") + ch)) return false;
    return !confirm || ui.tap(QStringLiteral("keyPanel.$confirmBtn"));
}

bool detailPanel(GalleryApp& app, const Word& word, bool scrolled) {
    if (!reviewCard(app, word)) return false;
    UiDriver& ui = app.ui();
    if (!ui.tap(QStringLiteral("card.addBtn")) || !ui.waitForTappable(QStringLiteral("morePanel.closeBtn"), 1000))
        return false;
    if (!scrolled) return true;
    // The upward drag moves the panel's text towards its end, and the time after it lets the
    // scrolling settle. This needs a word with a long remark, such as LONG_WORD.
    if (!ui.drag(QStringLiteral("morePanel.scroller"), 0, -500, 10)) return false;
    ui.advance(1500);
    return true;
}

} // namespace

QList<GalleryState> reviewGalleryStates() {
    return {
        {QStringLiteral("review-card-front"), [](GalleryApp& app) { return reviewCard(app, SHORT_WORD); }},
        {QStringLiteral("review-card-back"),
         [](GalleryApp& app) {
             if (!reviewCard(app, SHORT_WORD)) return false;
             return app.ui().tap(QStringLiteral("card.touchMc"));
         }},
        {QStringLiteral("review-card-long-starred-last"),
         [](GalleryApp& app) {
             return reviewCard(app, LONG_WORD, [](zel::WordCardData& c) { c.setIsPin(true); }, 0);
         }},
        {QStringLiteral("word-detail-short"), [](GalleryApp& app) { return detailPanel(app, SHORT_WORD, false); }},
        {QStringLiteral("word-detail-scrolled"), [](GalleryApp& app) { return detailPanel(app, LONG_WORD, true); }},
        // The letter scramble over the card, two letters placed, then the answer after the last one.
        {QStringLiteral("review-scramble-practice"),
         [](GalleryApp& app) {
             // With this previous deck the scramble is up without a tap on the card's scramble
             // button, unlike in the next state.
             if (!reviewCard(app, SHORT_WORD, [](zel::WordCardData& c) { c.prevDeck = zel::DeckType::DECK6; })) return false;
             return app.ui().tap(QStringLiteral("reviewScramble.panel.piece5")) &&
                    app.ui().tap(QStringLiteral("reviewScramble.panel.piece4"));
         }},
        {QStringLiteral("review-scramble-answer"),
         [](GalleryApp& app) {
             if (!reviewCard(app, SHORT_WORD)) return false;
             if (!app.ui().tap(QStringLiteral("card.scrambleBtn"))) return false;
             // One tap for each of the six letters of "mother", pieces 0 to 5. A word of another
             // length would need another count.
             for (int i = 0; i < 6; ++i)
                 if (!app.ui().tap(QStringLiteral("reviewScramble.panel.piece") + QString::number(i))) return false;
             app.ui().advance(100);
             return app.ui().isShown(QStringLiteral("reviewScramble.engTf")) || app.fail(QStringLiteral("no answer shown"));
         }},
        // A word missed twice is written: the keys up, two letters typed.
        {QStringLiteral("review-write-typing"),
         [](GalleryApp& app) {
             if (!reviewCard(app, SHORT_WORD, [](zel::WordCardData& c) { c.cntWrong = 2; })) return false;
             return typeOnKeys(app, QStringLiteral("mot"), false);
         }},
        {QStringLiteral("review-write-miss"),
         [](GalleryApp& app) {
             if (!reviewCard(app, SHORT_WORD, [](zel::WordCardData& c) { c.cntWrong = 2; })) return false;
             // "mather" has the right length and one wrong letter, the second, and the confirm key
             // submits it.
             if (!typeOnKeys(app, QStringLiteral("mather"), true)) return false;
             app.ui().advance(300);
             return true;
         }},
        {QStringLiteral("sentence-write-typing"),
         [](GalleryApp& app) {
             Deal deal;
             // Outside a review wave, the deck set below brings the sentence writing, with no miss
             // count needed.
             deal.reviewWave = false;
             deal.deck = zel::DeckType::DECK8;
             if (!dealCard(app, SHORT_WORD, deal)) return false;
             return typeOnKeys(app, QStringLiteral("mot"), false);
         }},
        {QStringLiteral("sentence-write-miss"),
         [](GalleryApp& app) {
             Deal deal;
             deal.reviewWave = false;
             deal.deck = zel::DeckType::DECK8;
             if (!dealCard(app, SHORT_WORD, deal)) return false;
             if (!typeOnKeys(app, QStringLiteral("mather"), true)) return false;
             app.ui().advance(300);
             return true;
         }},
        {QStringLiteral("sentence-write-retry-grey"),
         [](GalleryApp& app) {
             Deal deal;
             deal.reviewWave = false;
             deal.deck = zel::DeckType::DECK8;
             if (!dealCard(app, PHRASE, deal)) return false;
             // Only three letters of the phrase's first word are confirmed, so the answer is a
             // miss.
             if (!typeOnKeys(app, QStringLiteral("tak"), true)) return false;
             // Just past the 1500 of tryAgainTime set when the card was dealt, so the retry has
             // begun before the keys are waited for.
             app.ui().advance(1600);
             return app.ui().waitForTappable(QStringLiteral("keyPanel.$a"), 1000);
         }},
        {QStringLiteral("sentence-write-long-term-stamp"),
         [](GalleryApp& app) {
             Deal deal;
             deal.reviewWave = false;
             // With the review wave off, this also brings the long study's background.
             deal.longTerm = true;
             deal.deck = zel::DeckType::DECKL3;
             if (!dealCard(app, SHORT_WORD, deal)) return false;
             if (!typeOnKeys(app, QStringLiteral("mother"), true)) return false;
             // Polled rather than given a fixed time, so the state ends as soon as the stamp is
             // shown.
             return app.ui().waitUntil([&app] { return app.ui().isShown(QStringLiteral("masterStamp")); }, 3000,
                                       QStringLiteral("the stamp"));
         }},
    };
}

} // namespace zeltest
