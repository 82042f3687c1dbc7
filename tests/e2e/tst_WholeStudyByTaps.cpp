#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/TemplateTable.h"
#include "app/view/study/Card.h"
#include "app/view/study/StudyMediator.h"
#include "app/view/study/StudyMobile.h"
#include "app/view/study/template/BracketRange.h"
#include "app/view/study/template/Link.h"
#include "app/view/study/template/LinkModule.h"
#include "app/view/study/template/MatchWord.h"
#include "app/view/study/template/MatchWordCardComp.h"
#include "app/view/study/template/Ox.h"
#include "app/view/study/template/Preview.h"
#include "app/view/study/template/Review.h"
#include "app/view/study/template/Scramble.h"
#include "app/view/study/template/ScrambleRow.h"
#include "app/view/study/template/SentenceScramble.h"
#include "app/view/study/template/SentenceWrite.h"
#include "app/view/study/template/WordUnit.h"
#include "app/view/study/template/component/PreviewModule.h"
#include "app/view/study/template/component/ReviewWrite.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/net/DataSubway.h"
#include "mvc/Facade.h"
#include "standin/StandinService.h"
#include "support/ChoiceCardAnswer.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"
#include "support/AppRun.h"
#include "WholeStudyScript.h"
#include "support/TemplateDouble.h"

#include <QSet>
#include <QtTest>
#include <algorithm>

using namespace zel;
using zeltest::TemplateDouble;
using zeltest::Give;
using zeltest::scripted;
using zeltest::UiDriver;
namespace journey = zeltest::journey;

#define JOURNEY(step) QVERIFY2(step, qPrintable(ui().error()))

namespace {

// A short path the driver finds an object by: its container's name and its own.
QString pathTo(const rt::DisplayObject& object) {
    const auto* parent = object.parent();
    return (parent ? parent->name() + QLatin1Char('.') : QString()) + object.name();
}

} // namespace

// Whole studies by taps only, from the app's start to the results, against the stand-in in-process:
// a lesson in the default short-term study and a long-term study of every lesson. Every card the
// engine deals is answered on screen as a person answers it (a scripted mix of right, wrong and the
// star); a type whose template is not built is answered by the template double. At the end the
// stand-in holds every card as the engine left it.
class tst_WholeStudyByTaps : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run;
    std::unique_ptr<zeltest::WholeStudyRun> m_study;
    std::shared_ptr<zeltest::NoteRecorder> m_notes;
    QSet<QString> m_typesOnScreen;     // templates answered by taps
    QSet<QString> m_typesByDouble;     // types no template asks yet

    UiDriver& ui() { return *m_run.ui; }

    // The template double stands in for every type that has no template yet.
    void doublesWhereNoTemplate() {
        for (const QString& type : TemplateTable::types()) {
            if (TemplateTable::has(type)) continue;
            m_typesByDouble.insert(type);
            TemplateTable::replaceForTests(type, {[] {
                auto made = std::make_shared<TemplateDouble>();
                TemplateDouble::made().push_back(made);
                return std::shared_ptr<CardTemplate>(made);
            }, {}});
        }
        TemplateDouble::rule = [this](const WordCardData& card) {
            switch (scripted(card, m_study->showings(card.wIdx))) {
            case Give::Wrong: return TemplateDouble::Answer::Wrong;
            case Give::Star: return TemplateDouble::Answer::Star;
            case Give::Right: break;
            }
            return TemplateDouble::Answer::Right;
        };
    }

    // Letters on the on-screen keys (a capital through shift); what the keys lack is left out.
    bool typeOnKeys(const QString& text) {
        for (const QChar ch : text) {
            QString key;
            if (ch == QLatin1Char('\'')) key = QStringLiteral("$apo");
            else if (ch.isLetter() && ch.toLatin1() != 0) key = QStringLiteral("$") + ch.toLower();
            else continue;
            if (ch.isUpper() && !ui().tap(QStringLiteral("keyPanel.$shift"))) return false;
            if (!ui().tap(QStringLiteral("keyPanel.") + key)) return false;
        }
        return true;
    }
    bool confirmKeys() { return ui().tap(QStringLiteral("keyPanel.$confirmBtn")); }

    bool answerReview(Review& review, const WordCardData& card, Give give) {
        if (!review.isWriteMode()) {
            // A word from the letter scramble opens with its practice on top: a person closes it first.
            if (ui().isShown(QStringLiteral("reviewScramble")) && !ui().tap(QStringLiteral("reviewScramble.closeBtn"))) return false;
            if (give != Give::Right && !ui().tap(QStringLiteral("card.touchMc"))) return false;
            if (give == Give::Star && ui().canTap(QStringLiteral("card.fBtn")) && !ui().tap(QStringLiteral("card.fBtn"))) return false;
            if (give == Give::Wrong && ui().canTap(QStringLiteral("card.nextBtn")) && card.roopReview == 0)
                return ui().tap(QStringLiteral("card.nextBtn"));
            return ui().tap(QStringLiteral("card.completeBtn"));
        }
        // Written: once, or twice in a row for a word missed four times or more.
        const int writes = card.cntWrong >= ReviewWrite::DOUBLE_WRITE_FROM ? 2 : 1;
        for (int i = 0; i < writes; ++i) {
            if (!ui().waitForTappable(QStringLiteral("keyPanel.$a"), 5000)) return false;
            auto practice = review.writePractice();
            if (!ui().waitUntil([practice] { return practice && practice->module() && practice->module()->isInputMode() &&
                                                    practice->module()->visible(); },
                                5000, QStringLiteral("the write practice's boxes")))
                return false;
            if (!typeOnKeys(card.eng) || !confirmKeys()) return false;
            if (i + 1 < writes &&
                !ui().waitUntil([practice] { return practice->module()->visible(); }, 5000, QStringLiteral("the second write")))
                return false;
        }
        return true;
    }

    bool answerSentenceWrite(SentenceWrite& write, const WordCardData& card, Give give) {
        if (!ui().waitForTappable(QStringLiteral("keyPanel.$a"), 5000)) return false;
        if (give == Give::Wrong) {
            if (!typeOnKeys(QStringLiteral("x")) || !confirmKeys()) return false;
            if (card.deck == DeckType::DECKN) return true;
            // The retry over grey answers, the keys at once.
            if (!ui().waitForTappable(QStringLiteral("keyPanel.$a"), 10000)) return false;
        }
        if (!typeOnKeys(card.otherAnswer) || !confirmKeys()) return false;
        // A long-term retry's hit waits for Enter on the word detail panel.
        if (write.isTryAgain() && ZelCtrl::gi().isSL) {
            if (!ui().waitForTappable(QStringLiteral("card.enterBtn"), 5000)) return false;
            return ui().tap(QStringLiteral("card.enterBtn"));
        }
        return true;
    }

    bool answerLink(Link& link, Give give) {
        auto module = link.module();
        if (!module) return false;
        QList<std::shared_ptr<RowLink>> words, meanings;
        for (const auto& row : module->rows()) (row->data().isRight ? meanings : words) << row;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const int pair = words[i]->data().me;
            std::shared_ptr<RowLink> meaning;
            for (const auto& m : meanings)
                if ((m->data().me == pair) != (give == Give::Wrong && i == 0 && meanings.size() > 1)) meaning = m;
            if (!meaning || !ui().tap(pathTo(*words[i])) || !ui().tap(pathTo(*meaning)))
                return false;
            if (give == Give::Wrong) return true; // after a wrong link nothing takes a tap
        }
        return true;
    }

    // Know and the word typed on the keys, don't know, or the star; the buttons take taps a moment
    // after the card appears.
    bool answerPreview(const WordCardData& card, Give give) {
        ui().advance(Preview::BUTTONS_DELAY_MS);
        if (give == Give::Star) return ui().tap(QStringLiteral("Preview.forgetBtn"));
        if (give == Give::Wrong) return ui().tap(QStringLiteral("Preview.unKnownBtn"));
        return ui().tap(QStringLiteral("Preview.knowBtn")) && typeOnKeys(card.eng) && confirmKeys();
    }

    // X until the meaning shows, then O; a wrong answer is O on another candidate, or X on the meaning.
    bool answerOx(Ox& ox, const WordCardData& card, Give give) {
        if (give == Give::Star) return ui().tap(QStringLiteral("Ox.forgetBtn"));
        const auto isMeaning = [&] {
            return korvane7::StringTool::getOnlySpelling(ox.shownCandidate()) == korvane7::StringTool::getOnlySpelling(card.kor);
        };
        if (give == Give::Wrong) return ui().tap(isMeaning() ? QStringLiteral("Ox.xBtn") : QStringLiteral("Ox.oBtn"));
        for (int i = 0; i < 4 && !isMeaning(); ++i)
            if (!ui().tap(QStringLiteral("Ox.xBtn"))) return false;
        return ui().tap(QStringLiteral("Ox.oBtn"));
    }

    // The card holding the meaning turned (another one for a wrong answer), then Enter.
    bool answerMatchWord(MatchWord& match, Give give) {
        if (give == Give::Star) return ui().tap(QStringLiteral("MatchWord.forgetBtn"));
        for (int i = 0; i < match.cards().size(); ++i) {
            const auto& flip = match.cards().at(i);
            if (!flip->visible() || flip->isCheckAnswer() != (give == Give::Right)) continue;
            if (!ui().tap(QStringLiteral("MatchWord.card%1.changeBtn").arg(i))) return false;
            ui().frames(8);
            break;
        }
        return ui().tap(QStringLiteral("MatchWord.enterBtn"));
    }

    // The chunks in the sentence's order ("/" between them in the card's second example); a wrong
    // answer taps the last chunk first, then, on the retry, all of them in order.
    bool answerSentenceScramble(SentenceScramble& scramble, const WordCardData& card, Give give) {
        QList<std::shared_ptr<ScrambleRow>> left = scramble.tiles();
        const auto bare = [](QString text) { return text.remove(QLatin1Char('(')).remove(QLatin1Char(')')).simplified(); };
        const auto tileOf = [&](const QString& chunk) {
            return std::find_if(left.begin(), left.end(), [&](const auto& t) { return bare(t->getText()) == bare(chunk); });
        };
        const QStringList chunks = card.example2.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (give == Give::Wrong && chunks.size() > 1) {
            // The retry starts over with every tile.
            const auto last = tileOf(chunks.last());
            if (last == left.end() || !ui().tap(pathTo(**last))) return false;
            if (!ui().waitForTappable(pathTo(**last), 5000)) return false;
        }
        for (const QString& chunk : std::as_const(chunks)) {
            const auto tile = tileOf(chunk);
            if (tile == left.end()) return ui().waitUntil([] { return false; }, 1, QStringLiteral("no tile for ") + chunk);
            if (!ui().tap(pathTo(**tile))) return false;
            left.erase(tile);
        }
        return true;
    }

    // The letter pieces of the answer in order, then Enter; a wrong answer places its first letter
    // only; the star where the card has one.
    bool answerScramble(Scramble& scramble, const WordCardData& card, Give give) {
        if (give == Give::Star && scramble.forgetBtn()) return ui().tap(QStringLiteral("Scramble.forgetBtn"));
        QString letters;
        for (const QChar c : card.eng)
            if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char(',')) letters += c;
        if (give == Give::Wrong) letters.truncate(1);
        for (const QChar c : std::as_const(letters)) {
            const auto& pieces = scramble.pieces();
            const auto piece = std::find_if(pieces.begin(), pieces.end(), [c](const auto& p) {
                return p->type() == ScramblePiece::SCRAMBLE_TYPE_KEY && p->isOn() && p->character() == QString(c);
            });
            if (piece == pieces.end() || !ui().tap(pathTo(**piece))) return false;
        }
        return ui().tap(QStringLiteral("Scramble.enterBtn"));
    }

    // Answers the card on show when it stands still and has not been answered; false when a person
    // could not do what the script asks.
    bool answerCardOnShow() {
        const auto turn = m_study->cardToAnswer();
        if (!turn) return true;
        const auto& component = turn->component;
        const WordCardPtr& dealt = turn->card;
        const QString type = dealt->componentType;
        if (std::dynamic_pointer_cast<TemplateDouble>(component)) return true; // it answers by itself
        m_typesOnScreen.insert(type);
        const Give give = turn->give;
        bool done = false;
        if (auto review = std::dynamic_pointer_cast<Review>(component)) done = answerReview(*review, *dealt, give);
        else if (auto write = std::dynamic_pointer_cast<SentenceWrite>(component)) done = answerSentenceWrite(*write, *dealt, give);
        else if (auto link = std::dynamic_pointer_cast<Link>(component)) done = answerLink(*link, give);
        else if (auto scramble = std::dynamic_pointer_cast<SentenceScramble>(component)) done = answerSentenceScramble(*scramble, *dealt, give);
        else if (auto letters = std::dynamic_pointer_cast<Scramble>(component)) done = answerScramble(*letters, *dealt, give);
        else if (auto choice = std::dynamic_pointer_cast<ChoiceCard>(component))
            done = zeltest::answerChoiceCard(ui(), *choice, *dealt,
                                             give == Give::Right ? zeltest::ChoicePick::Right
                                                                 : (give == Give::Wrong ? zeltest::ChoicePick::Wrong : zeltest::ChoicePick::Star));
        else if (std::dynamic_pointer_cast<Preview>(component)) done = answerPreview(*dealt, give);
        else if (auto ox = std::dynamic_pointer_cast<Ox>(component)) done = answerOx(*ox, *dealt, give);
        else if (auto match = std::dynamic_pointer_cast<MatchWord>(component)) done = answerMatchWord(*match, give);
        else if (auto choice = std::dynamic_pointer_cast<ChoiceCard>(component))
            done = zeltest::answerChoiceCard(ui(), *choice, *dealt,
                                             give == Give::Right ? zeltest::ChoicePick::Right
                                                                 : (give == Give::Wrong ? zeltest::ChoicePick::Wrong : zeltest::ChoicePick::Star));
        else return ui().waitUntil([] { return false; }, 1, QStringLiteral("no way to answer ") + type + QStringLiteral(" by taps"));
        return done;
    }

    // Studies on screen until `end` (a step screen's name) shows, the wave-ready screen started by its
    // button and every card by taps.
    bool studyUntil(const QString& end) {
        const QString start = QStringLiteral("study.WaveReady.startWaveBtn");
        return m_study->studyUntil(
            end, [this, &start] { return !ui().canTap(start) || ui().tap(start); }, [this] { return answerCardOnShow(); });
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_run.setUp());
        TemplateDouble::resetRules();
        m_study = std::make_unique<zeltest::WholeStudyRun>(ui());
        m_typesOnScreen.clear();
        m_typesByDouble.clear();
        doublesWhereNoTemplate();
        m_notes = zeltest::NoteRecorder::install({ZelCMD::STUDY_CHECK_ANSWER, StudyView::MAKE_CARD});
        QVERIFY2(m_run.startOnKnownDevice(), qPrintable(m_run.ui->error()));
    }
    void cleanup() {
        m_notes.reset();
        TemplateDouble::resetRules();
        m_study.reset();
        m_run.tearDown();
    }

    void aWholeLessonInTheDefaultStudy() {
        JOURNEY(journey::reachFirstCard(ui()));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        JOURNEY(studyUntil(QStringLiteral("StudyFinish")));
        JOURNEY(m_study->uploadsDone());
        // Every word of the lesson went through the engine and reached the service as it holds it.
        QCOMPARE(m_study->dealt().size(), 20);
        QCOMPARE(zeltest::storedCards(m_run.app.service(), memIdx).size(), 20);
        m_study->compareStored(m_run.app.service(), memIdx, false);
        // Each dealt card was checked once.
        QCOMPARE(m_notes->count(ZelCMD::STUDY_CHECK_ANSWER), m_notes->count(StudyView::MAKE_CARD));
        QVERIFY(m_typesOnScreen.contains(ComponentType::REVIEW));
        qInfo("answered on screen: %s; by the double: %s", qPrintable(QStringList(m_typesOnScreen.values()).join(',')),
              qPrintable(QStringList(m_typesByDouble.values()).join(',')));
        // The results: back to the main menu from the finish screen.
        ZEL_UI(ui(), tap(QStringLiteral("study.StudyFinish.mainBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("front")); }, 10000, QStringLiteral("the main menu")));
        QVERIFY(!zeltest::studyView());
    }

    void aLongTermStudyOfEveryLesson() {
        // Some of the learner's long-term cards are further on and due: four in L2 (the linked
        // cards), three in L3 (the sentence to write).
        const QString old = m_run.app.clock().currentDateTime().addDays(-4).toString(QStringLiteral("yyyyMMddHHmmss"));
        auto& store = m_run.app.service().store();
        QVERIFY(store.exec(QStringLiteral("UPDATE member_cards SET deck = 'L2', last_dt = ? WHERE member_idx = 1002"
                                          " AND word_idx IN (100101, 100102, 100103, 100104)"), {old}));
        QVERIFY(store.exec(QStringLiteral("UPDATE member_cards SET deck = 'L3', last_dt = ? WHERE member_idx = 1002"
                                          " AND word_idx IN (100105, 100106, 100107)"), {old}));
        JOURNEY(journey::logIn(ui(), QStringLiteral("learner"), QStringLiteral("learner1234")));
        const qint64 memIdx = ZelCtrl::gi().memIdx;
        JOURNEY(journey::openLibrary(ui()));
        JOURNEY(journey::openLesson(ui()));
        ZEL_UI(ui(), tap(QStringLiteral("library.lStudyBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("study.top")); }, 10000, QStringLiteral("the study screen")));
        if (ui().canTap(QStringLiteral("CommonPopup.okBtn"))) ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
        JOURNEY(studyUntil(QStringLiteral("StudyStopPopupLong")));
        QVERIFY(ZelCtrl::gi().isSL);
        JOURNEY(m_study->uploadsDone());
        m_study->compareStored(m_run.app.service(), memIdx, true);
        QCOMPARE(m_notes->count(ZelCMD::STUDY_CHECK_ANSWER) > 0, true);
        qInfo("answered on screen: %s; by the double: %s", qPrintable(QStringList(m_typesOnScreen.values()).join(',')),
              qPrintable(QStringList(m_typesByDouble.values()).join(',')));
        // Every long-term template the engine deals came on screen.
        for (const QString& type : {ComponentType::REVIEW, ComponentType::SENTENCE_SCRAMBLE, ComponentType::LINK,
                                    ComponentType::SENTENCE_WRITE})
            QVERIFY2(m_typesOnScreen.contains(type), qPrintable(type));
        ZEL_UI(ui(), tap(QStringLiteral("study.StudyStopPopupLong.mainBtn")));
        ZEL_UI(ui(), waitUntil([this] { return ui().isShown(QStringLiteral("front")); }, 10000, QStringLiteral("the main menu")));
    }
};

QTEST_MAIN(tst_WholeStudyByTaps)
#include "tst_WholeStudyByTaps.moc"
