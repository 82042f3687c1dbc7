/*
 * Deals hand-made cards on the desktop study screen and acts on them with keys, taps and the
 * wheel, so that an exercise can be pictured in a given condition. Its cards begin as word() and
 * go out in one of three ways: deal() for a study or review wave, dealLongTerm() for the long-term
 * study, and dealAs() when the exercise type itself is forced. All three bring up the screen, then
 * put the card in ZelCtrl, then send MAKE_CARD; the message carries no card, so the order matters.
 * Pauses between dealing and typing belong to the recipe, as some exercises take keys only after a
 * moment.
 */
#include "gallery/DesktopTemplateGalleryStates.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ComponentType.h"
#include "app/model/flow/Flow.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/template/ChoiceCard.h"
#include "app/view/study/template/MatchWord.h"
#include "app/view/study/template/MatchWordCardComp.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "gallery/DealtCard.h"
#include "gallery/DesktopStudyGalleryStates.h"
#include "gallery/GalleryApp.h"
#include "support/FixedTypeFlow.h"
#include "runtime/display/KeyCode.h"
#include "support/UiDriver.h"

namespace zeltest {

namespace {

using zel::StudyView;
using zel::ZelCtrl;

const zel::AppForm DESKTOP = zel::AppForm::desktop();
constexpr int KEY_SPACE = 32;

// Starts from the shared family card and adds the sentences. Brackets mark the word asked for, and
// slashes cut example2 into tiles: My (family)/lives/in Seoul. gives three, the first reading My
// family.
zel::WordCardPtr word(const QString& deck) {
    auto card = familyCard(deck);
    card->diction = QStringLiteral("[fǽməli]");
    card->exampleBlankFill = QStringLiteral("My (family) lives in Seoul.");
    card->exampleKor = QStringLiteral("우리 가족은 서울에 산다.");
    card->otherAnswer = QStringLiteral("family");
    card->example2 = QStringLiteral("My (family)/lives/in Seoul.");
    return card;
}

// `card` dealt on the desktop study screen as the engine deals it (a review wave's card when
// `review`), after the wave's first card.
bool deal(GalleryApp& app, const zel::WordCardPtr& card, bool review = false) {
    if (!atDesktopStudyCard(app)) return false;
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.cardData = card;
    ctrl.waveType = review ? ZelCtrl::WAVE_REVIEW : ZelCtrl::WAVE_STUDY;
    app.send(StudyView::MAKE_CARD);
    app.ui().frames(60);
    return app.ui().isShown(QStringLiteral("study.card")) || app.fail(QStringLiteral("no card on show"));
}

// The long-term study started from the wave-ready panel, then `card` dealt in it.
bool dealLongTerm(GalleryApp& app, const zel::WordCardPtr& card, const QList<zel::WordCardPtr>& joining = {}) {
    UiDriver& ui = app.ui();
    if (!atDesktopWaveReady(app) || !ui.tap(QStringLiteral("study.WaveReadyDesktop.goLstudyBtn"))) return false;
    // The tap only asks for the long-term study; isSL turning true shows that it has begun. Going
    // on sooner could put the card into the study being left.
    if (!ui.waitUntil([] { return ZelCtrl::gi().isSL; }, 10000, QStringLiteral("the long-term study"))) return false;
    // The long-term study's greeting first.
    if (!ui.waitForTappable(QStringLiteral("CommonPopup.okBtn"), 5000) || !ui.tap(QStringLiteral("CommonPopup.okBtn"))) return false;
    ui.frames(60);
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The list may be null here, so it is made when missing. Prepending from the last to the first
    // keeps the caller's order: a, b, c goes in as c, b, a and stands as a, b, c ahead of the
    // cards already there.
    if (!ctrl.deckWave) ctrl.deckWave = std::make_shared<zel::WordCardList>();
    for (qsizetype i = joining.size() - 1; i >= 0; --i) ctrl.deckWave->prepend(joining[i]);
    ctrl.cardData = card;
    app.send(StudyView::MAKE_CARD);
    ui.frames(60);
    return ui.isShown(QStringLiteral("study.card")) || app.fail(QStringLiteral("no card on show"));
}

zel::WordCardPtr pair(const QString& eng, const QString& kor) {
    auto card = word(zel::DeckType::DECKL2);
    card->eng = eng;
    card->kor = kor;
    return card;
}

// The linking exercise of four cards, their words linked in the order given (each to its own meaning
// when `right`, else the first to the second's).
bool link(GalleryApp& app, int linked, bool right) {
    if (!dealLongTerm(app, pair(QStringLiteral("family"), QStringLiteral("가족")),
                      {pair(QStringLiteral("neighbour"), QStringLiteral("이웃")), pair(QStringLiteral("cousin"), QStringLiteral("사촌")),
                       pair(QStringLiteral("grandmother"), QStringLiteral("할머니"))}))
        return false;
    UiDriver& ui = app.ui();
    const auto module = ui.find(QStringLiteral("linkModule"));
    if (!module) return app.fail(QStringLiteral("no linking exercise"));
    // The rows are found by their text, as their order on screen is not assumed. Line feeds are
    // removed first, because a wrapped word would not equal the plain one. With no match the path
    // is empty.
    const auto rowOf = [&ui](const QString& text, bool meaning) -> QString {
        for (int i = 1; i <= 4; ++i) {
            const QString path = QStringLiteral("linkModule.%1%2").arg(meaning ? "meaning" : "word").arg(i);
            if (ui.text(path + (meaning ? QStringLiteral(".korTf") : QStringLiteral(".engTf"))).remove(QLatin1Char('\n')) == text) return path;
        }
        return {};
    };
    const QList<QPair<QString, QString>> pairs{{"family", "가족"}, {"neighbour", "이웃"}, {"cousin", "사촌"}};
    for (int i = 0; i < linked; ++i) {
        // Only the last link can be wrong, and it takes the meaning of the next pair: with linked
        // = 2 and right false, family goes to its own meaning and neighbour to the cousin's. The
        // next pair must exist, so linked may be at most 2 then, and 3 when all are right.
        const bool wrong = !right && i == linked - 1;
        if (!ui.tap(rowOf(pairs[i].first, false)) || !ui.tap(rowOf(pairs[wrong ? i + 1 : i].second, true))) return false;
    }
    ui.advance(600);
    return true;
}

// The review card: its flash card (the key help shown), or write mode for a card missed twice.
bool review(GalleryApp& app, int cntWrong = 0) {
    auto card = word(zel::DeckType::DECK3);
    // The count of misses has to be on the card before it is dealt, since it decides the form: 0
    // gives the flash card, 2 write mode.
    card->cntWrong = cntWrong;
    ZelCtrl::gi().isEasyMode = false;
    return deal(app, card, true);
}

// The letter scramble (a card of deck 6), typed on the keyboard.
bool scramble(GalleryApp& app, const QString& typed) {
    // A line feed at the end of `typed` stands for Enter: fam leaves the word unfinished, while
    // family with a line feed is handed in as the answer. The wrong try, fimaly, is made of the
    // same letters as the answer.
    if (!deal(app, word(zel::DeckType::DECK6))) return false;
    app.ui().keys(typed);
    app.ui().advance(300);
    return app.ui().isShown(QStringLiteral("Scramble.korTf")) || app.fail(QStringLiteral("no letter scramble"));
}

// The letter scramble of an answer of several lines (one line each comma), its bank ready.
bool longScramble(GalleryApp& app, const QString& eng, const QString& kor) {
    auto card = word(zel::DeckType::DECK6);
    card->eng = eng;
    card->kor = kor;
    return deal(app, card) && app.ui().waitForTappable(QStringLiteral("Scramble.bank.deletePiece"), 1000);
}

// The sentence write of deck 8 (the member's deck-8 writing on), typed once its keys are on.
bool sentenceWrite(GalleryApp& app, const QString& typed) {
    // Both flags live in the app-wide ZelCtrl and are set before the deal, as the exercise for
    // deck 8 depends on the member's settings.
    ZelCtrl::gi().isDeck8WriteMode = true;
    ZelCtrl::gi().isEasyMode = false;
    if (!deal(app, word(zel::DeckType::DECK8))) return false;
    app.ui().advance(1400);
    app.ui().keys(typed);
    app.ui().advance(300);
    return app.ui().isShown(QStringLiteral("SentenceWrite.korTf")) || app.fail(QStringLiteral("no sentence write"));
}

// The sentence scramble of the long-term study, its tiles clicked in the order given.
bool sentenceScramble(GalleryApp& app, const QStringList& chunks) {
    if (!dealLongTerm(app, word(zel::DeckType::DECKL1))) return false;
    UiDriver& ui = app.ui();
    for (const QString& chunk : chunks) {
        bool tapped = false;
        // The order of the tiles is not assumed, so the three are searched by text. canTap passes
        // over a tile that cannot be tapped now, and the loop ends at the first tap made, so one
        // chunk uses one tile.
        for (int i = 0; i < 3 && !tapped; ++i) {
            const QString tile = QStringLiteral("SentenceScramble.tiles.tile%1").arg(i);
            if (ui.text(tile + QStringLiteral(".tf")) == chunk && ui.canTap(tile)) tapped = ui.tap(tile);
        }
        if (!tapped) return app.fail(QStringLiteral("no tile ") + chunk);
    }
    ui.advance(300);
    return true;
}

// The review card's word detail panel, a long remark in it, turned down by the wheel.
bool detailScrolled(GalleryApp& app) {
    auto card = word(zel::DeckType::DECK3);
    card->remark = QStringLiteral("가족은 함께 사는 사람들 전체를 말한다.^부모와 자녀를 포함한다.^친척을 넓게 이르기도 한다.^"
                                  "a big family: 대가족^family name: 성^family tree: 가계도^start a family: 아이를 갖다");
    ZelCtrl::gi().isEasyMode = false;
    if (!deal(app, card, true) || !app.ui().tap(QStringLiteral("ReviewDesktop.addBtn"))) return false;
    if (!app.ui().waitForTappable(QStringLiteral("morePanel.closeBtn"), 1000)) return false;
    // The wheel is turned twice over the panel's text, and only after the close button is
    // tappable, so that the panel is open to take it.
    if (!app.ui().wheel(QStringLiteral("morePanel.engTf"), -1) || !app.ui().wheel(QStringLiteral("morePanel.engTf"), -1)) return false;
    app.ui().frames(40);
    return true;
}

} // namespace

QList<GalleryState> desktopTemplateGalleryStates() {
    return {
        {QStringLiteral("desktop-template-scramble"), [](GalleryApp& app) { return scramble(app, QStringLiteral("fam")); }, DESKTOP},
        {QStringLiteral("desktop-template-scramble-right"), [](GalleryApp& app) { return scramble(app, QStringLiteral("family\n")); }, DESKTOP},
        {QStringLiteral("desktop-template-scramble-wrong"), [](GalleryApp& app) { return scramble(app, QStringLiteral("fimaly\n")); }, DESKTOP},
        // An answer of three lines: the bank stays on the card face under its row.
        {QStringLiteral("desktop-template-scramble-long-answer"),
         [](GalleryApp& app) { return longScramble(app, QStringLiteral("red, green, blue"), QStringLiteral("빨강, 초록, 파랑")); }, DESKTOP},
        // An answer of four lines: row and bank shrink together so the bank ends above Enter.
        {QStringLiteral("desktop-template-scramble-four-line-answer"),
         [](GalleryApp& app) { return longScramble(app, QStringLiteral("red, green, blue, yellow"), QStringLiteral("빨강, 초록, 파랑, 노랑")); }, DESKTOP},
        {QStringLiteral("desktop-template-review-scramble"),
         [](GalleryApp& app) {
             // The practice is opened by a tap first; keys typed before that would reach the
             // review card instead.
             if (!review(app) || !app.ui().tap(QStringLiteral("ReviewDesktop.scrambleBtn"))) return false;
             app.ui().keys(QStringLiteral("fam"));
             return app.ui().isShown(QStringLiteral("reviewScramble")) || app.fail(QStringLiteral("no practice"));
         },
         DESKTOP},
        {QStringLiteral("desktop-template-sentence-write"), [](GalleryApp& app) { return sentenceWrite(app, QStringLiteral("fam")); }, DESKTOP},
        {QStringLiteral("desktop-template-sentence-write-right"),
         [](GalleryApp& app) { return sentenceWrite(app, QStringLiteral("family\n")); }, DESKTOP},
        {QStringLiteral("desktop-template-sentence-write-miss"),
         [](GalleryApp& app) { return sentenceWrite(app, QStringLiteral("famliy\n")); }, DESKTOP},
        // A first-try hit of the long-term study: the word detail panel over the card, then the stamp.
        {QStringLiteral("desktop-template-sentence-write-long-term-hit"),
         [](GalleryApp& app) {
             if (!dealLongTerm(app, word(zel::DeckType::DECKL3))) return false;
             // Two pauses of the same length do different work: the first waits until keys are
             // taken, the second, after Enter, until the detail panel has come.
             app.ui().advance(1400);
             app.ui().keys(QStringLiteral("family\n"));
             app.ui().advance(1400);
             return app.ui().isShown(QStringLiteral("SentenceWrite.morePanel")) || app.fail(QStringLiteral("no detail panel"));
         },
         DESKTOP},
        {QStringLiteral("desktop-template-sentence-scramble"),
         [](GalleryApp& app) { return sentenceScramble(app, {QStringLiteral("My family")}); }, DESKTOP},
        {QStringLiteral("desktop-template-sentence-scramble-miss"),
         [](GalleryApp& app) { return sentenceScramble(app, {QStringLiteral("lives")}); }, DESKTOP},
        {QStringLiteral("desktop-template-link"), [](GalleryApp& app) { return link(app, 1, true); }, DESKTOP},
        {QStringLiteral("desktop-template-link-wrong"), [](GalleryApp& app) { return link(app, 2, false); }, DESKTOP},
        {QStringLiteral("desktop-template-word-detail-scrolled"), detailScrolled, DESKTOP},
        {QStringLiteral("desktop-template-review-front"),
         [](GalleryApp& app) {
             return review(app) && app.ui().waitForTappable(QStringLiteral("ReviewDesktop.keyHelp.closeBtn"), 1000);
         },
         DESKTOP},
        {QStringLiteral("desktop-template-review-back"),
         [](GalleryApp& app) {
             if (!review(app)) return false;
             // Space turns the flash card, so the meaning's field being shown afterwards proves
             // the turn.
             app.ui().key(KEY_SPACE, QStringLiteral(" "));
             app.ui().frames(10);
             return app.ui().isShown(QStringLiteral("ReviewDesktop.korTf")) || app.fail(QStringLiteral("the meaning is not shown"));
         },
         DESKTOP},
        {QStringLiteral("desktop-template-review-write"),
         [](GalleryApp& app) {
             return review(app, 2) && app.ui().waitUntil([&app] { return app.ui().isShown(QStringLiteral("ReviewWriteDesktop")); }, 1000,
                                                         QStringLiteral("write mode"));
         },
         DESKTOP},
        {QStringLiteral("desktop-template-review-write-miss"),
         [](GalleryApp& app) {
             // A count of 2 brings write mode, as in the state above. The pause gives it time to
             // take keys, and famly leaves out the i.
             if (!review(app, 2)) return false;
             app.ui().advance(1500);
             app.ui().keys(QStringLiteral("famly\n"));
             app.ui().advance(300);
             return true;
         },
         DESKTOP},
    };
}

// --- the choice cards, the timed tests, the preview and the matching card

namespace {

// The number keys follow on from KEY_1, so a row's index is simply added: row 0 is 49, row 3 is
// 52.
constexpr int KEY_0 = 48, KEY_1 = 49, KEY_ENTER = 13;

// A card of `deck` asked by `type` (the timed tests with or without their ready panel), its
// candidates shown.
bool dealAs(GalleryApp& app, const QString& type, const QString& deck, bool readyPanel = false) {
    if (!atDesktopStudyCard(app)) return false;
    ZelCtrl& ctrl = ZelCtrl::gi();
    // The flow is replaced only now, after the wave's first card, by one made for `type`. Without
    // it the exercise would be up to the flow already in place, whatever the caller asked for.
    ctrl.flow = std::make_shared<FixedTypeFlow>(type);
    ctrl.isTestChoicePopup = readyPanel;
    ctrl.cardData = word(deck);
    ctrl.waveType = ZelCtrl::WAVE_STUDY;
    app.send(StudyView::MAKE_CARD);
    app.ui().frames(60);
    // The candidates come later than the card, so keyOf could find no filled row without this
    // longer pause.
    app.ui().advance(1700);
    // componentType is not set here but while the card is dealt; comparing it shows that the
    // forced type took effect, not just that some card is on show.
    return ctrl.cardData->componentType == type || app.fail(QStringLiteral("the card is asked by ") + ctrl.cardData->componentType);
}

// The number key of the row or flip card holding (or not holding) the answer.
int keyOf(GalleryApp& app, bool right) {
    const zel::WordCardPtr& card = ZelCtrl::gi().cardData;
    if (auto match = app.ui().findAs<zel::MatchWord>(zel::MatchWord::SYMBOL)) {
        // Hidden cards are passed over, so the key returned belongs to a card on show. With three
        // visible cards of which the second is the answer, right gives 50 and wrong 49.
        for (int i = 0; i < match->cards().size(); ++i)
            if (match->cards().at(i)->visible() && match->cards().at(i)->isCheckAnswer() == right) return KEY_1 + i;
        return 0;
    }
    for (const QString& name : {QStringLiteral("ChoiceWordEK"), QStringLiteral("ChoiceWordKE"), QStringLiteral("ListenChoiceWord"),
                                QStringLiteral("TestChoiceEK"), QStringLiteral("TestChoiceKE")}) {
        auto choice = app.ui().findAs<zel::ChoiceCard>(name);
        if (!choice || !choice->cModule()) continue;
        const QString answer = choice->cModule()->isKorAnswer() ? card->eng : card->kor;
        for (int i = 0; i < 4; ++i) {
            const auto row = choice->cModule()->row(i);
            // An empty row could pass for a wrong answer, so only filled ones are looked at. With
            // the answer in row 2, right gives 51 and wrong the first other filled row, 49 when
            // row 0 is filled.
            if (row && row->isFilled() && zel::TfAsister::checkAnswer(answer, row->shownText()) == right) return KEY_1 + i;
        }
    }
    // Zero means no row fits; it cannot be mistaken for a key, as those start at 49.
    return 0;
}

// The answer's key (or another's), then, for the matching card, Enter; the picture while the word sounds.
bool answerByKeys(GalleryApp& app, bool right, bool enter = false) {
    const int key = keyOf(app, right);
    if (!key) return app.fail(QStringLiteral("no row for the key"));
    app.ui().key(key);
    // On the matching card the number key only turns a card and Enter gives the answer; the frames
    // between give the turn time.
    if (enter) {
        app.ui().frames(12);
        app.ui().key(KEY_ENTER);
    }
    app.ui().frames(30);
    return true;
}

GalleryState choiceState(const QString& name, const QString& type, const QString& deck,
                         const std::function<bool(GalleryApp&)>& then = {}) {
    // The arguments are captured by value because the state runs after this call has returned. An
    // empty `then` is tested first, since calling an empty std::function throws.
    return {QStringLiteral("desktop-template-") + name,
            [type, deck, then](GalleryApp& app) { return dealAs(app, type, deck) && (!then || then(app)); }, DESKTOP};
}

} // namespace

QList<GalleryState> desktopChoiceTemplateGalleryStates() {
    using zel::ComponentType;
    using zel::DeckType;
    // Neither presses Enter: a choice card takes the number key itself as the answer. The matching
    // states further down call answerByKeys with Enter instead.
    const auto right = [](GalleryApp& app) { return answerByKeys(app, true); };
    const auto wrong = [](GalleryApp& app) { return answerByKeys(app, false); };
    return {
        choiceState(QStringLiteral("choice-ek"), ComponentType::CHOICE_EK, DeckType::DECK7),
        choiceState(QStringLiteral("choice-ek-right"), ComponentType::CHOICE_EK, DeckType::DECK7, right),
        choiceState(QStringLiteral("choice-ek-wrong"), ComponentType::CHOICE_EK, DeckType::DECK7, wrong),
        choiceState(QStringLiteral("choice-ke"), ComponentType::CHOICE_KE, DeckType::DECKN),
        choiceState(QStringLiteral("choice-ke-wrong"), ComponentType::CHOICE_KE, DeckType::DECKN, wrong),
        choiceState(QStringLiteral("listen-choice"), ComponentType::LISTEN_CHOICE_WORD, DeckType::DECK5),
        choiceState(QStringLiteral("listen-choice-wrong"), ComponentType::LISTEN_CHOICE_WORD, DeckType::DECK5, wrong),
        {QStringLiteral("desktop-template-test-choice-ek-ready"),
         [](GalleryApp& app) {
             return dealAs(app, ComponentType::TEST_CHOICE_EK, DeckType::DECK3, true) &&
                    app.ui().waitForTappable(QStringLiteral("TestChoiceEK.goBtn"), 1000);
         },
         DESKTOP},
        {QStringLiteral("desktop-template-test-choice-ek-counting"),
         [](GalleryApp& app) {
             if (!dealAs(app, ComponentType::TEST_CHOICE_EK, DeckType::DECK3, true)) return false;
             // Enter on the ready panel starts the test, and 1500 later the timer must still be
             // up, so the picture falls within the countdown.
             app.ui().key(KEY_ENTER);
             app.ui().advance(1500);
             return app.ui().isShown(QStringLiteral("TestChoiceEK.timer")) || app.fail(QStringLiteral("no countdown"));
         },
         DESKTOP},
        {QStringLiteral("desktop-template-test-choice-ek-timed-out"),
         [](GalleryApp& app) {
             if (!dealAs(app, ComponentType::TEST_CHOICE_EK, DeckType::DECK3)) return false;
             // No key is pressed, so the time runs out: 3500 here on top of the 1700 already
             // passed in dealAs.
             app.ui().advance(3500);
             return true;
         },
         DESKTOP},
        choiceState(QStringLiteral("test-choice-ke-right"), ComponentType::TEST_CHOICE_KE, DeckType::DECK8, right),
        choiceState(QStringLiteral("test-choice-ke-wrong"), ComponentType::TEST_CHOICE_KE, DeckType::DECK8, wrong),
        choiceState(QStringLiteral("preview-typing"), ComponentType::PREVIEW, DeckType::DECKN,
                    [](GalleryApp& app) {
                        // fam without Enter stays an unfinished try; the two states below end
                        // theirs with a line feed to hand it in.
                        app.ui().keys(QStringLiteral("fam"));
                        app.ui().frames(10);
                        return true;
                    }),
        choiceState(QStringLiteral("preview-right"), ComponentType::PREVIEW, DeckType::DECKN,
                    [](GalleryApp& app) {
                        app.ui().keys(QStringLiteral("family\n"));
                        app.ui().frames(20);
                        return true;
                    }),
        choiceState(QStringLiteral("preview-wrong"), ComponentType::PREVIEW, DeckType::DECKN,
                    [](GalleryApp& app) {
                        app.ui().keys(QStringLiteral("famliy\n"));
                        app.ui().frames(20);
                        return true;
                    }),
        choiceState(QStringLiteral("preview-star"), ComponentType::PREVIEW, DeckType::DECKN,
                    [](GalleryApp& app) {
                        app.ui().key(KEY_0);
                        app.ui().frames(20);
                        return true;
                    }),
        choiceState(QStringLiteral("match-turned"), ComponentType::MATCH_WORD, DeckType::DECK2,
                    [](GalleryApp& app) {
                        // KEY_1 + 1 is the 2 key, which turns the second card; without Enter
                        // nothing is answered.
                        app.ui().key(KEY_1 + 1);
                        app.ui().frames(20);
                        return true;
                    }),
        choiceState(QStringLiteral("match-right"), ComponentType::MATCH_WORD, DeckType::DECK2,
                    [](GalleryApp& app) { return answerByKeys(app, true, true); }),
        choiceState(QStringLiteral("match-wrong"), ComponentType::MATCH_WORD, DeckType::DECK2,
                    [](GalleryApp& app) { return answerByKeys(app, false, true); }),
    };
}

} // namespace zeltest
