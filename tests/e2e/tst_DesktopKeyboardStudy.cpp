#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/model/module/TfAsister.h"
#include "app/view/study/Card.h"
#include "app/view/study/StudyDesktop.h"
#include "app/view/study/StudyMediator.h"
#include "app/view/study/template/ChoiceCard.h"
#include "app/view/study/template/MatchWord.h"
#include "app/view/study/template/MatchWordCardComp.h"
#include "app/view/study/template/Ox.h"
#include "app/view/study/template/Preview.h"
#include "app/view/study/template/Review.h"
#include "app/view/study/template/Scramble.h"
#include "app/view/study/template/SentenceWrite.h"
#include "app/view/study/template/TestChoice.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "app/view/study/template/component/PreviewModule.h"
#include "app/view/study/template/component/ReviewWrite.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/net/DataSubway.h"
#include "mvc/Facade.h"
#include "runtime/display/KeyCode.h"
#include "standin/StandinService.h"
#include "support/AppRun.h"
#include "WholeStudyScript.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"

#include <QSet>
#include <QtTest>
#include <functional>

using namespace zel;
using zeltest::Give;
using zeltest::scripted;
using zeltest::UiDriver;
namespace journey = zeltest::journey;

#define JOURNEY(step) QVERIFY2(step, qPrintable(ui().error()))

namespace {

constexpr int KEY_0 = rt::KeyCode::NUMBER_0, KEY_1 = rt::KeyCode::NUMBER_0 + 1, KEY_2 = rt::KeyCode::NUMBER_0 + 2;
constexpr int ENTER = rt::KeyCode::ENTER, SPACE = rt::KeyCode::SPACE, RIGHT_ARROW = rt::KeyCode::RIGHT;

} // namespace

// Whole studies on the desktop app answered by the keyboard alone, against the stand-in in-process:
// a lesson in the default study and a long-term study of every lesson (its cards due at the sentence
// to write or waiting for their review). Every card the engine deals is answered by the keys its template takes on the desktop
// (a scripted mix of right, wrong and the star), never by the pointer; a type the keyboard cannot
// answer fails the run. At the end the stand-in holds every card as the engine left it.
class tst_DesktopKeyboardStudy : public QObject {
    Q_OBJECT

    // How a person answers a template by the keys, by its type.
    using Answer = std::function<bool(const std::shared_ptr<CardTemplate>&, const WordCardData&, Give)>;

    zeltest::AppRun m_run{AppForm::desktop()};
    std::unique_ptr<zeltest::WholeStudyRun> m_study;
    std::shared_ptr<zeltest::NoteRecorder> m_notes;
    QHash<QString, Answer> m_answers;
    QSet<QString> m_typesAnswered;

    UiDriver& ui() { return *m_run.ui; }
    // One key pressed and let go, as a keyboard sends it, then a few frames.
    bool key(int code, const QString& text = {}) {
        ui().key(code, text);
        ui().frames(3);
        return true;
    }
    bool typeLine(const QString& text) {
        ui().keys(text + QLatin1Char('\n'));
        ui().frames(3);
        return true;
    }

    // The review card: Enter completes; a miss flips it (Space) and sends it on (the right arrow)
    // where it may, the star is 0 on the flipped card; write mode is the word typed and Enter,
    // twice in a row for a word missed four times or more.
    bool answerReview(Review& review, const WordCardData& card, Give give) {
        if (!review.isWriteMode()) {
            if (give != Give::Right) key(SPACE, QStringLiteral(" "));
            if (give == Give::Star) key(KEY_0, QStringLiteral("0"));
            if (give == Give::Wrong && card.roopReview == 0 && ui().canTap(QStringLiteral("ReviewDesktop.nextBtn")))
                return key(RIGHT_ARROW);
            return key(ENTER);
        }
        const int writes = card.cntWrong >= ReviewWrite::DOUBLE_WRITE_FROM ? 2 : 1;
        for (int i = 0; i < writes; ++i) {
            auto practice = review.writePractice();
            if (!ui().waitUntil([practice] { return practice && practice->module() && practice->module()->isInputMode() &&
                                                    practice->module()->visible(); },
                                5000, QStringLiteral("the write practice's boxes")))
                return false;
            typeLine(card.eng);
            if (i + 1 < writes &&
                !ui().waitUntil([practice] { return practice->module()->visible(); }, 5000, QStringLiteral("the second write")))
                return false;
        }
        return true;
    }

    // X (1) until the meaning shows, then O (2); a miss is O on another candidate or X on the meaning.
    bool answerOx(Ox& ox, const WordCardData& card, Give give) {
        if (give == Give::Star) return key(KEY_0, QStringLiteral("0"));
        const auto isMeaning = [&] {
            return korvane7::StringTool::getOnlySpelling(ox.shownCandidate()) == korvane7::StringTool::getOnlySpelling(card.kor);
        };
        if (give == Give::Wrong) return isMeaning() ? key(KEY_1, QStringLiteral("1")) : key(KEY_2, QStringLiteral("2"));
        for (int i = 0; i < 4 && !isMeaning(); ++i) key(KEY_1, QStringLiteral("1"));
        return key(KEY_2, QStringLiteral("2"));
    }

    // A timed test's ready panel passed by Enter, then the number of the answer's row (or another
    // row's), or 0 for the star; a card that offers no star is missed instead.
    bool answerChoice(ChoiceCard& card, const WordCardData& dealt, Give give) {
        auto* test = dynamic_cast<TestChoice*>(&card);
        if (test && !test->isPassPopup()) key(ENTER);
        const auto module = card.cModule();
        if (!ui().waitUntil([module] { return !module->filledRows().isEmpty(); }, 5000, QStringLiteral("the candidate rows")))
            return false;
        if (give == Give::Star && card.forgetBtn()) return key(KEY_0, QStringLiteral("0"));
        const QString answer = module->isKorAnswer() ? dealt.eng : dealt.kor;
        for (int i = 0; i < 4; ++i) {
            const auto row = module->row(i);
            if (row->isFilled() && TfAsister::checkAnswer(answer, row->shownText()) == (give == Give::Right))
                return key(KEY_1 + i, QString::number(i + 1));
        }
        // A lesson of one word offers only its answer: the star stands in for a miss, else the time
        // running out (a timed test), else the one row there is.
        if (card.forgetBtn()) return key(KEY_0, QStringLiteral("0"));
        return test ? true : key(KEY_1, QStringLiteral("1"));
    }

    // The word typed once typing is on, and Enter; a miss types a wrong word; the star is 0.
    bool answerPreview(Preview& preview, const WordCardData& card, Give give) {
        if (give == Give::Star) return key(KEY_0, QStringLiteral("0"));
        if (!ui().waitUntil([&preview] { return preview.isTyping(); }, 2000, QStringLiteral("the preview's typing")))
            return false;
        return typeLine(give == Give::Right ? card.eng : QStringLiteral("x"));
    }

    // The number of the flip card holding the answer (another one's for a miss), then Enter.
    bool answerMatchWord(MatchWord& match, Give give) {
        if (give == Give::Star) return key(KEY_0, QStringLiteral("0"));
        for (int i = 0; i < match.cards().size(); ++i) {
            const auto& flip = match.cards().at(i);
            if (!flip->visible() || flip->isCheckAnswer() != (give == Give::Right)) continue;
            key(KEY_1 + i, QString::number(i + 1));
            ui().frames(8);
            break;
        }
        return key(ENTER);
    }

    // The sentence's words typed on the keys and Enter; a miss types a wrong word first, then, on the
    // retry, the right ones; a long-term retry's hit waits for Enter on the word detail panel.
    bool answerSentenceWrite(SentenceWrite& write, const WordCardData& card, Give give) {
        if (!ui().waitUntil([&write] { return write.keyPanel() != nullptr; }, 5000, QStringLiteral("the sentence's typing"))) return false;
        if (give == Give::Wrong) {
            typeLine(QStringLiteral("x"));
            if (card.deck == DeckType::DECKN) return true;
            if (!ui().waitUntil([&write] { return write.isTryAgain() && write.keyPanel() != nullptr; }, 10000, QStringLiteral("the retry")))
                return false;
        }
        typeLine(card.otherAnswer);
        if (write.isTryAgain() && ZelCtrl::gi().isSL) {
            if (!ui().waitForTappable(QStringLiteral("card.enterBtn"), 5000)) return false;
            return key(ENTER);
        }
        return true;
    }

    // The answer's letters typed (the pieces take them), then Enter; a miss types its first letter
    // only; the star is 0 where the card has one.
    bool answerScramble(Scramble& scramble, const WordCardData& card, Give give) {
        if (give == Give::Star && scramble.forgetBtn()) return key(KEY_0, QStringLiteral("0"));
        QString letters;
        for (const QChar c : card.eng)
            if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char(',')) letters += c;
        if (give == Give::Wrong) letters.truncate(1);
        return typeLine(letters);
    }

    // The answer helpers, one per template type; a type missing here is one the keyboard cannot
    // answer yet.
    void buildAnswers() {
        m_answers.insert(ComponentType::REVIEW, [this](const auto& t, const WordCardData& c, Give g) {
            return answerReview(static_cast<Review&>(*t), c, g);
        });
        m_answers.insert(ComponentType::OX, [this](const auto& t, const WordCardData& c, Give g) {
            return answerOx(static_cast<Ox&>(*t), c, g);
        });
        for (const QString& type : {ComponentType::CHOICE_EK, ComponentType::CHOICE_KE, ComponentType::LISTEN_CHOICE_WORD,
                                    ComponentType::TEST_CHOICE_EK, ComponentType::TEST_CHOICE_KE})
            m_answers.insert(type, [this](const auto& t, const WordCardData& c, Give g) {
                return answerChoice(static_cast<ChoiceCard&>(*t), c, g);
            });
        m_answers.insert(ComponentType::PREVIEW, [this](const auto& t, const WordCardData& c, Give g) {
            return answerPreview(static_cast<Preview&>(*t), c, g);
        });
        m_answers.insert(ComponentType::MATCH_WORD, [this](const auto& t, const WordCardData&, Give g) {
            return answerMatchWord(static_cast<MatchWord&>(*t), g);
        });
        m_answers.insert(ComponentType::SCRAMBLE, [this](const auto& t, const WordCardData& c, Give g) {
            return answerScramble(static_cast<Scramble&>(*t), c, g);
        });
        m_answers.insert(ComponentType::SENTENCE_WRITE, [this](const auto& t, const WordCardData& c, Give g) {
            return answerSentenceWrite(static_cast<SentenceWrite&>(*t), c, g);
        });
    }

    // Answers the card on show when it stands still and has not been answered; false when the
    // keyboard could not do what the script asks.
    bool answerCardOnShow() {
        const auto turn = m_study->cardToAnswer();
        if (!turn) return true;
        const QString type = turn->card->componentType;
        const auto answer = m_answers.constFind(type);
        if (answer == m_answers.cend())
            return ui().waitUntil([] { return false; }, 1, QStringLiteral("no way to answer ") + type + QStringLiteral(" by the keys"));
        m_typesAnswered.insert(type);
        return (*answer)(turn->component, *turn->card, turn->give);
    }

    // Studies until `end` (a step screen's name) shows, the wave-ready panel started by Enter and
    // every card by the keys.
    bool studyUntil(const QString& end) {
        const QString start = QStringLiteral("study.WaveReadyDesktop.startWaveBtn");
        const auto startByEnter = [this, &start] {
            if (!ui().canTap(start)) return true;
            key(ENTER);
            return ui().waitUntil([this, &start] { return !ui().isShown(start); }, 5000, QStringLiteral("the wave's start by Enter"));
        };
        return m_study->studyUntil(end, startByEnter, [this] { return answerCardOnShow(); });
    }

    // From the desktop main menu to the first lesson's menu in the library.
    bool openFirstLesson() {
        return ui().tap(QStringLiteral("FrontMenuDesktop.libraryBtn")) && ui().waitForTappable(QStringLiteral("library.row1Btn"), 10000) &&
               ui().tap(QStringLiteral("library.row1Btn")) && ui().waitForTappable(QStringLiteral("library.book101"), 10000) &&
               ui().tap(QStringLiteral("library.book101")) && ui().waitForTappable(QStringLiteral("library.lesson1001"), 10000) &&
               ui().tap(QStringLiteral("library.lesson1001"));
    }
    bool atStudyScreen() {
        return ui().waitUntil([this] { return ui().isShown(QStringLiteral("study.RightInfo")); }, 30000, QStringLiteral("the study screen"));
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_run.setUp());
        m_study = std::make_unique<zeltest::WholeStudyRun>(ui());
        m_typesAnswered.clear();
        m_answers.clear();
        buildAnswers();
        m_notes = zeltest::NoteRecorder::install({ZelCMD::STUDY_CHECK_ANSWER, StudyView::MAKE_CARD});
        m_run.start();
    }
    void cleanup() {
        m_notes.reset();
        m_study.reset();
        m_run.tearDown();
    }

    void aWholeLessonInTheDefaultStudy() {
        JOURNEY(journey::logIn(ui(), QStringLiteral("demo"), QStringLiteral("demo1234")));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        JOURNEY(openFirstLesson());
        ZEL_UI(ui(), tap(QStringLiteral("library.dStudyBtn")));
        ui().advance(50);
        if (ui().isShown(QStringLiteral("library.SelectNewType"))) ZEL_UI(ui(), tap(QStringLiteral("library.SelectNewType.bBtn")));
        JOURNEY(atStudyScreen());
        JOURNEY(studyUntil(QStringLiteral("StudyFinish")));
        JOURNEY(m_study->uploadsDone());
        // Every word of the lesson went through the engine and reached the service as it holds it.
        QCOMPARE(m_study->dealt().size(), 20);
        QCOMPARE(zeltest::storedCards(m_run.app.service(), memIdx).size(), 20);
        m_study->compareStored(m_run.app.service(), memIdx, false);
        QCOMPARE(m_notes->count(ZelCMD::STUDY_CHECK_ANSWER), m_notes->count(StudyView::MAKE_CARD));
        for (const QString& type : {ComponentType::REVIEW, ComponentType::PREVIEW, ComponentType::OX, ComponentType::MATCH_WORD,
                                    ComponentType::TEST_CHOICE_EK, ComponentType::LISTEN_CHOICE_WORD, ComponentType::CHOICE_EK,
                                    ComponentType::SCRAMBLE})
            QVERIFY2(m_typesAnswered.contains(type), qPrintable(type));
        qInfo("answered by the keys: %s", qPrintable(QStringList(m_typesAnswered.values()).join(',')));
    }

    void aLongTermStudyOfEveryLesson() {
        // The long-term study deals the review card, the sentence scramble (L1), the linking (L2) and
        // the sentence to write (L3); the scramble and the linking take no keys. So the learner's
        // long-term cards are due in L3, but for three in L1 and L2 that wait for their review (after
        // a miss there): a wave deals them for the review only, which studies them anew.
        const QString old = m_run.app.clock().currentDateTime().addDays(-4).toString(QStringLiteral("yyyyMMddHHmmss"));
        auto& store = m_run.app.service().store();
        QVERIFY(store.exec(QStringLiteral("UPDATE member_cards SET deck = 'L3', last_dt = ? WHERE member_idx = 1002"
                                          " AND deck IN ('L1', 'L2', 'L3')"), {old}));
        QVERIFY(store.exec(QStringLiteral("UPDATE member_cards SET deck = CASE word_idx % 8 WHEN 0 THEN 'L2' ELSE 'L1' END,"
                                          " sub_info = '101000' WHERE member_idx = 1002 AND deck = 'L3' AND word_idx % 4 = 0"),
                           {}));
        JOURNEY(journey::logIn(ui(), QStringLiteral("learner"), QStringLiteral("learner1234")));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        JOURNEY(openFirstLesson());
        ZEL_UI(ui(), waitForTappable(QStringLiteral("library.lStudyBtn"), 2000));
        ZEL_UI(ui(), tap(QStringLiteral("library.lStudyBtn")));
        JOURNEY(atStudyScreen());
        if (ui().canTap(QStringLiteral("CommonPopup.okBtn"))) ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
        JOURNEY(studyUntil(QStringLiteral("StudyStopPopupLong")));
        QVERIFY(ZelCtrl::gi().isSL);
        JOURNEY(m_study->uploadsDone());
        m_study->compareStored(m_run.app.service(), memIdx, true);
        QVERIFY(m_study->dealt().size() >= 4);
        QVERIFY(m_notes->count(ZelCMD::STUDY_CHECK_ANSWER) > 0);
        for (const QString& type : {ComponentType::REVIEW, ComponentType::SENTENCE_WRITE})
            QVERIFY2(m_typesAnswered.contains(type), qPrintable(type));
        qInfo("answered by the keys: %s", qPrintable(QStringList(m_typesAnswered.values()).join(',')));
    }
};

QTEST_MAIN(tst_DesktopKeyboardStudy)
#include "tst_DesktopKeyboardStudy.moc"
