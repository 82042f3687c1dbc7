/*
 * Puts the study screen's choice cards into fixed situations, each one a GalleryState: a name with
 * a function that drives the app there and returns whether it arrived. studyCard does the driving.
 * It first fills the process-wide singletons (ZelCtrl, the random source, AnswerMaker), then
 * builds the screen and the card, which work from that data, and last waits, lets time pass or
 * taps a row. The list function at the end only pairs names with arguments; nothing runs until a
 * state's function is called.
 */
#include "gallery/ChoiceGalleryStates.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/ComponentType.h"
#include "app/consts/ContentsType.h"
#include "app/control/ScreenTable.h"
#include "app/view/study/CardBackGround.h"
#include "app/view/study/PointIcon.h"
#include "app/view/study/StudyBackGround.h"
#include "app/view/study/StudyTop.h"
#include "app/view/user/UserMediator.h"
#include "app/consts/DeckType.h"
#include "app/model/flow/Flow.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/Card.h"
#include "app/view/study/template/ChoiceCard.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "app/view/shell/Base.h"
#include "gallery/GalleryApp.h"
#include "support/FixedTypeFlow.h"
#include "korvane7/system/Random.h"

#include <memory>

namespace zeltest {

namespace {

struct Word {
    const char* eng;
    const char* kor;
    const char* diction;
};
// Words of the stand-in's first lesson.
const Word LESSON[] = {{"mother", "어머니, 엄마", "ˈmʌðər"},       {"father", "아버지, 아빠", "ˈfɑːðər"},
                       {"brother", "형, 오빠, 남동생", "ˈbrʌðər"}, {"sister", "누나, 언니, 여동생", "ˈsɪstər"},
                       {"grandmother", "할머니", "ˈɡrænmʌðər"},   {"uncle", "삼촌, 외삼촌", "ˈʌŋkl"}};

// None stops once the rows can be tapped. Right and Wrong go on to tap the first filled row that
// does, or does not, show the answer.
enum class Pick { None, Right, Wrong };

// The study screen's ground and top bar on the shell, and one card of `type` for "grandmother" in
// its card host, slid in; `pick` then taps a row as the learner would, after the rows came.
bool studyCard(GalleryApp& app, const QString& type, Pick pick, bool readyPanel = false, int countdownMs = -1) {
    // The shell without the login page over it.
    zel::ScreenTable::replaceMediator(zel::ContentsType::USER, zel::UserMediator::NAME, {});
    if (!app.startPastIntro()) return false;
    zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
    ctrl.isMobile = true;
    // The reset comes before the assignments below, so it cannot undo them.
    ctrl.resetStudy();
    ctrl.studyType = zel::ZelCtrl::STUDY_TYPE_DEFAULT;
    ctrl.isTestChoicePopup = readyPanel;
    ctrl.deckWave = std::make_shared<zel::WordCardList>(zel::WordCardList{zel::WordCardData::create(), zel::WordCardData::create()});
    // A repeatable sequence in place of chance, so that what is drawn from it comes out alike on
    // each run. The values stay in 0 to below 1: 0.00, 0.37, 0.74, then 111 % 100 gives 0.11. As
    // 37 and 100 share no factor, it repeats only after 100 draws. The counter starts again at 0
    // for each state.
    korvane7::Random::setSource([n = 0]() mutable { return double((n++ * 37) % 100) / 100.0; });
    zel::AnswerMaker::gi().init();
    for (const Word& w : LESSON)
        zel::AnswerMaker::gi().save(QString::fromUtf8(w.eng), QString::fromUtf8(w.kor), {}, {});
    auto dealt = zel::WordCardData::create();
    dealt->deck = zel::DeckType::DECK7;
    dealt->wIdx = 100105;
    dealt->eng = QStringLiteral("grandmother");
    dealt->kor = QStringLiteral("할머니");
    dealt->diction = QStringLiteral("ˈɡrænmʌðər");
    ctrl.cardData = dealt;
    // Has to be in place before card->setData below, which reports whether a template for the card
    // could be set up.
    ctrl.flow = std::make_shared<FixedTypeFlow>(type);

    auto panel = app.shell()->sectionPanel();
    panel->addChild(std::make_shared<zel::StudyBackGround>());
    panel->addChild(std::make_shared<zel::StudyTop>());
    auto card = std::make_shared<zel::Card>();
    panel->addChild(card);
    if (card->setData(dealt) != zel::Card::SetUp::Ready) return app.fail(QStringLiteral("no template for ") + type);
    card->driveIn();
    card->setCover();
    auto choice = std::dynamic_pointer_cast<zel::ChoiceCard>(card->component());
    UiDriver& ui = app.ui();
    // A tap needs a card that stands still, so both the vertical place and the sideways slide are
    // checked before going on.
    if (!ui.waitUntil([&card] { return card->y() == 0 && !card->isMovingX(); }, 3000, QStringLiteral("the card at rest")))
        return false;
    // The ready panel ends the state here, so `pick` and `countdownMs` have no effect together
    // with `readyPanel`.
    if (readyPanel) return ui.waitForTappable(QStringLiteral("goBtn"), 3000);
    // The default of -1 means no countdown state. From 0 up, the time is counted from the moment
    // the first row can be tapped: 1200 stops 1.2 seconds after that, with nothing picked.
    if (countdownMs >= 0) {
        if (!ui.waitForTappable(QStringLiteral("cModule.row0"), 3000)) return false;
        ui.advance(countdownMs);
        return true;
    }
    if (!ui.waitForTappable(QStringLiteral("cModule.row0"), 3000)) return false;
    if (pick == Pick::None) return true;
    // The KE types are answered in English, the others, the listening card among them, in Korean:
    // CHOICE_KE looks for "grandmother", CHOICE_EK for "할머니".
    const QString answer = type == zel::ComponentType::CHOICE_KE || type == zel::ComponentType::TEST_CHOICE_KE
                               ? dealt->eng : dealt->kor;
    int row = -1;
    for (int i = 0; i < 4 && row < 0; ++i) {
        const auto r = choice->cModule()->row(i);
        if (!r->isFilled()) continue;
        // The shown text may carry carriage returns that the word itself lacks, so they are taken
        // out before comparing.
        const bool isAnswer = r->shownText().remove(QLatin1Char('\r')) == answer;
        // Both sides are yes or no, so one test serves both picks. With the answer in row 0, Right
        // takes row 0, while Wrong passes over it and takes row 1 if that is filled. The loop ends
        // at the first match.
        if (isAnswer == (pick == Pick::Right)) row = i;
    }
    if (row < 0) return app.fail(QStringLiteral("no row to pick"));
    if (!ui.tap(QStringLiteral("cModule.row%1").arg(row))) return false;
    ui.advance(300);
    return true;
}

// `type` and `pick` are captured by value because the function runs long after this call has
// returned.
GalleryState state(const QString& name, const QString& type, Pick pick) {
    return {name, [type, pick](GalleryApp& app) { return studyCard(app, type, pick); }};
}

} // namespace

// Each untimed type gives three states (plain, right, wrong) and each timed test four (ready,
// counting, right, wrong), which makes 3 * 3 + 2 * 4 = 17. The suffixes are added to the base
// name, as in "study-test-choice-ek-ready".
QList<GalleryState> choiceGalleryStates() {
    using zel::ComponentType;
    QList<GalleryState> states;
    const QList<std::pair<QString, QString>> choices = {{QStringLiteral("study-choice-ek"), ComponentType::CHOICE_EK},
                                                        {QStringLiteral("study-choice-ke"), ComponentType::CHOICE_KE},
                                                        {QStringLiteral("study-listen-choice"), ComponentType::LISTEN_CHOICE_WORD},
                                                        {QStringLiteral("study-test-choice-ek"), ComponentType::TEST_CHOICE_EK},
                                                        {QStringLiteral("study-test-choice-ke"), ComponentType::TEST_CHOICE_KE}};
    for (const auto& [name, type] : choices) {
        if (type == ComponentType::TEST_CHOICE_EK || type == ComponentType::TEST_CHOICE_KE) {
            // A plain copy, since a structured binding such as `type` cannot be captured by a
            // lambda before C++20.
            const QString t = type;
            states.append({name + QStringLiteral("-ready"), [t](GalleryApp& app) { return studyCard(app, t, Pick::None, true); }});
            states.append({name + QStringLiteral("-counting"),
                           [t](GalleryApp& app) { return studyCard(app, t, Pick::None, false, 1200); }});
        } else {
            states.append(state(name, type, Pick::None));
        }
        states.append(state(name + QStringLiteral("-answered-right"), type, Pick::Right));
        states.append(state(name + QStringLiteral("-answered-wrong"), type, Pick::Wrong));
    }
    return states;
}

} // namespace zeltest
