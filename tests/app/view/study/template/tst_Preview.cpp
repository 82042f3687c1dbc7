#include "app/consts/DeckType.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/study/template/Preview.h"
#include "app/view/study/template/component/Blank.h"
#include "app/view/study/template/component/PreviewModule.h"
#include "korvane7/edu/Answer.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/TextField.h"
#include "CardHostRun.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateRun;

namespace {
constexpr quint32 RED = korvane7::Answer::WRONG_COLOUR;

QList<quint32> colours(const rt::TextField& field) {
    QList<quint32> all;
    for (int i = 0; i < field.length(); ++i) all << field.getTextFormat(i).color.value_or(0);
    return all;
}
QStringList answersOf(const PreviewModule& module) {
    QStringList all;
    for (const auto& blank : module.blanks()) all << blank->answer();
    return all;
}
} // namespace

// The preview card through the card host, as a learner uses it: the blanks of the word, know and
// typing on the on-screen and the hardware keyboard, don't-know, the star and the key 0, the answer
// shown, and one result per card.
class TestPreview : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateRun> m_run;
    std::shared_ptr<Preview> m_preview;
    WordCardPtr m_card;

    bool deal(const QString& eng, const QString& kor = QStringLiteral("사과"), bool settle = true) {
        m_card = m_run->card(DeckType::DECKN, eng, kor);
        m_preview = std::dynamic_pointer_cast<Preview>(m_run->deal(m_card, settle));
        return m_preview != nullptr;
    }
    bool tap(const QString& path) { return m_run->ui.tap(QStringLiteral("Preview.") + path); }
    // Taps the word on the on-screen keyboard: shift before a capital, the apostrophe key for "'".
    bool tapWord(const QString& word) {
        for (const QChar c : word) {
            if (c == QLatin1Char('\'')) {
                if (!tap("keyPanel.$apo")) return false;
                continue;
            }
            if (c.isUpper() && !tap("keyPanel.$shift")) return false;
            if (!tap(QStringLiteral("keyPanel.$") + c.toLower())) return false;
        }
        return true;
    }
    void typeOnHardware(const QString& word) {
        for (const QChar c : word) {
            rt::Stage::Modifiers held;
            held.shift = c.isUpper();
            m_run->host.key(c == QLatin1Char('\'') ? rt::KeyCode::QUOTE : c.toUpper().unicode(), held);
        }
    }
    QStringList heard() const { return m_run->ear->heard; }

private Q_SLOTS:
    void init() { m_run = std::make_unique<TemplateRun>(); }
    void cleanup() {
        m_preview.reset();
        m_run.reset();
    }

    void aNewCardIsAskedByThePreview() {
        QVERIFY(deal("apple"));
        QCOMPARE(m_card->componentType, QStringLiteral("PREVIEW"));
        QCOMPARE(m_run->ui.text("Preview.korTf"), QStringLiteral("사과"));
        QCOMPARE(m_run->ui.text("Preview.wordClass.tf"), QStringLiteral("명사"));
        QVERIFY(m_run->ui.isShown("Preview.forgetBtn"));
        QVERIFY(!m_run->ui.isShown("Preview.firstHint"));
    }

    // The word apple: five letter boxes with the first letter shown; after know one empty blank
    // sized to the word takes the typing.
    void aWordIsTypedIntoOneBlankAfterKnow() {
        QVERIFY(deal("apple"));
        auto module = m_preview->module();
        QCOMPARE(answersOf(*module), (QStringList{"a", "p", "p", "l", "e"}));
        QVERIFY(!module->isWordMode());
        QCOMPARE(module->blanks().first()->tf()->text(), QStringLiteral("a"));
        QCOMPARE(module->blanks().at(1)->x() - module->blanks().at(0)->x(), 66.0);
        ZEL_UI(m_run->ui, tap("Preview.knowBtn"));
        QVERIFY(m_preview->isTyping());
        QVERIFY(module->isInputMode());
        QCOMPARE(answersOf(*module), QStringList{"apple"});
        QVERIFY(module->blanks().first()->tf()->text().isEmpty());
        QCOMPARE(module->cursorBlank(), module->blanks().first());
        QVERIFY(!m_run->ui.canTap("Preview.knowBtn")); // under the keyboard and off
        QVERIFY(tapWord("apple"));
        QCOMPARE(module->getUserInput(), QStringLiteral("apple"));
        ZEL_UI(m_run->ui, tap("Preview.keyPanel.$confirmBtn"));
        QVERIFY(!m_preview->isTyping());
        QVERIFY(!m_run->ui.find("Preview.keyPanel"));
        // The point comes with the answer, before the word's sound.
        QCOMPARE(heard(), (QStringList{"points 14", StudyView::EVENT_DECK_ICON_UP, StudyView::EVENT_TIME_CLEAR}));
        QCOMPARE(m_run->ui.text("Preview.answerTf"), QStringLiteral("apple"));
        QVERIFY(!colours(*m_run->ui.findAs<rt::TextField>("Preview.answerTf")).contains(RED));
        QCOMPARE(m_run->ui.text("Preview.dictionTf"), QStringLiteral("[ˈæpl]"));
        m_run->soundEnds();
        QVERIFY(!m_card->isKnow);
        m_run->run.advance(ZelValues::SET_TIME_NEXT_COMMAND);
        QVERIFY(m_card->isKnow && m_card->isCorrect && m_card->isRightMove);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    // Words and phrases and their blanks: word mode for a space or hyphen, a bare hyphen of its own,
    // rows 92 px apart, each row centred on the card.
    void theBlanksOfAnAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("blanks");
        QTest::addColumn<int>("rows");
        QTest::newRow("phrase") << "take care" << QStringList{"take", "care"} << 1;
        QTest::newRow("hyphen") << "well-known" << QStringList{"well", "-", "known"} << 2;
        QTest::newRow("long phrase") << "look forward to" << QStringList{"look", "forward", "to"} << 2;
        QTest::newRow("one letter") << "a" << QStringList{"a"} << 1;
        QTest::newRow("apostrophe") << "don't" << QStringList{"d", "o", "n", "'", "t"} << 1;
    }
    void theBlanksOfAnAnswer() {
        QFETCH(QString, answer);
        QFETCH(QStringList, blanks);
        QFETCH(int, rows);
        QVERIFY(deal(answer));
        auto module = m_preview->module();
        QCOMPARE(answersOf(*module), blanks);
        QCOMPARE(module->panel()->numChildren(), rows);
        for (int k = 0; k < rows; ++k) {
            auto row = module->panel()->getChildAt(k);
            QCOMPARE(row->y(), 92.0 * k);
            QVERIFY(qAbs(row->x() + row->width() * 0.5 - 375) < 0.5);
        }
        // The first letter shows unless the word is one letter long.
        QCOMPARE(module->blanks().first()->tf()->text(), answer.size() > 1 ? answer.left(1) : QString());
        if (answer.contains('-')) {
            auto hyphen = module->blanks().at(1);
            QCOMPARE(hyphen->tf()->text(), QStringLiteral("-"));
            QVERIFY(!hyphen->bg()->visible());
            QCOMPARE(hyphen->parent(), module->panel()->getChildAt(1).get());
        }
    }

    // Typed letters flow from one word's blank into the next; hyphens are never typed into nor
    // deleted; commas, hyphens and spaces need not be typed; case counts.
    void typedAnswersAreJudgedOnTheirSpelling_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("phrase") << "take care" << "takecare" << true;
        QTest::newRow("hyphen") << "well-known" << "wellknown" << true;
        QTest::newRow("apostrophe") << "don't" << "don't" << true;
        QTest::newRow("comma") << "oh, well" << "ohwell" << true;
        QTest::newRow("capital typed small") << "I" << "i" << false;
        QTest::newRow("capital with shift") << "I" << "I" << true;
        QTest::newRow("missing letter") << "apple" << "aple" << false;
    }
    void typedAnswersAreJudgedOnTheirSpelling() {
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QVERIFY(deal(answer));
        ZEL_UI(m_run->ui, tap("Preview.knowBtn"));
        QVERIFY(tapWord(typed));
        ZEL_UI(m_run->ui, tap("Preview.keyPanel.$confirmBtn"));
        m_run->soundEnds();
        m_run->run.advance(ZelValues::SET_TIME_NEXT_COMMAND);
        QCOMPARE(m_card->isCorrect, right);
        QCOMPARE(m_card->isKnow, right);
        QCOMPARE(heard().contains("points 14"), right);
        QCOMPARE(heard().contains(StudyView::EVENT_DECK_ICON_INIT), !right);
        // The answer is shown whole, with the typed spaces, hyphens and commas back in place, and
        // red only where a letter was wrong or missing.
        QCOMPARE(m_run->ui.text("Preview.answerTf"), answer);
        QCOMPARE(colours(*m_run->ui.findAs<rt::TextField>("Preview.answerTf")).contains(RED), !right);
    }

    // The phrase take care typed on the hardware keyboard: the cursor moves to the second word once
    // the first is full; Backspace and Enter act as delete and confirm.
    void theHardwareKeyboardTypes() {
        QVERIFY(deal("take care"));
        auto module = m_preview->module();
        ZEL_UI(m_run->ui, tap("Preview.knowBtn"));
        QCOMPARE(module->cursorBlank(), module->blanks().at(0));
        typeOnHardware("tak");
        QCOMPARE(module->cursorBlank(), module->blanks().at(0));
        typeOnHardware("e");
        QCOMPARE(module->cursorBlank(), module->blanks().at(1));
        typeOnHardware("cx");
        m_run->host.key(rt::KeyCode::BACKSPACE);
        typeOnHardware("are");
        QCOMPARE(module->getUserInput(QStringLiteral(" ")), QStringLiteral("take care"));
        typeOnHardware("s"); // every blank full: nothing changes
        QCOMPARE(module->getUserInput(), QStringLiteral("takecare"));
        // Deleting back into the first word puts the cursor where the next letter goes.
        for (int i = 0; i < 5; ++i) m_run->host.key(rt::KeyCode::BACKSPACE);
        QCOMPARE(module->getUserInput(), QStringLiteral("tak"));
        QCOMPARE(module->cursorBlank(), module->blanks().at(0));
        typeOnHardware("ecare");
        m_run->host.key(rt::KeyCode::ENTER);
        m_run->soundEnds();
        m_run->run.advance(ZelValues::SET_TIME_NEXT_COMMAND);
        QVERIFY(m_card->isCorrect);
    }

    void deletingWithNothingTypedChangesNothing() {
        QVERIFY(deal("well-known"));
        auto module = m_preview->module();
        ZEL_UI(m_run->ui, tap("Preview.knowBtn"));
        ZEL_UI(m_run->ui, tap("Preview.keyPanel.$delete"));
        QCOMPARE(module->getUserInput(), QStringLiteral("-"));
        QVERIFY(tapWord("well"));
        QCOMPARE(module->cursorBlank(), module->blanks().at(2)); // past the hyphen
        for (int i = 0; i < 6; ++i) ZEL_UI(m_run->ui, tap("Preview.keyPanel.$delete"));
        QCOMPARE(module->getUserInput(), QStringLiteral("-"));
        QCOMPARE(module->cursorBlank(), module->blanks().at(0));
    }

    void easyModeColoursAWrongLetterAtOnce_data() {
        QTest::addColumn<bool>("easy");
        QTest::newRow("easy mode") << true;
        QTest::newRow("normal mode") << false;
    }
    void easyModeColoursAWrongLetterAtOnce() {
        QFETCH(bool, easy);
        QVERIFY(deal("apple"));
        ZelCtrl::gi().isEasyMode = easy;
        ZEL_UI(m_run->ui, tap("Preview.knowBtn"));
        QVERIFY(tapWord("ax"));
        const auto field = m_preview->module()->blanks().first()->tf();
        QCOMPARE(colours(*field).at(1) == RED, easy);
        QVERIFY(colours(*field).at(0) != RED);
    }

    // Don't know: the word in red, no point, the three flags false after the sound.
    void dontKnowShowsTheWordInRed() {
        QVERIFY(deal("take care"));
        ZEL_UI(m_run->ui, tap("Preview.unKnownBtn"));
        QVERIFY(!m_preview->module());
        QCOMPARE(m_run->ui.text("Preview.answerTf"), QStringLiteral("take care"));
        const QList<quint32> shown = colours(*m_run->ui.findAs<rt::TextField>("Preview.answerTf"));
        for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) QCOMPARE(shown.at(i), RED);
        ZEL_UI(m_run->ui, tap("Preview.knowBtn")); // the card takes no more taps
        QVERIFY(!m_preview->isTyping());
        m_run->soundEnds();
        m_run->run.advance(ZelValues::SET_TIME_NEXT_COMMAND);
        QVERIFY(!m_card->isKnow && !m_card->isCorrect && !m_card->isRightMove);
        QCOMPARE(heard(), (QStringList{StudyView::EVENT_DECK_ICON_INIT, StudyView::EVENT_CHECK_ANSWER}));
    }

    // Within 800 ms of the card's appearance the buttons do nothing.
    void earlyTapsDoNothing() {
        QVERIFY(deal("apple", QStringLiteral("사과"), false));
        m_run->run.advance(Preview::BUTTONS_DELAY_MS - 10);
        ZEL_UI(m_run->ui, tap("Preview.knowBtn"));
        ZEL_UI(m_run->ui, tap("Preview.unKnownBtn"));
        QVERIFY(!m_preview->isTyping());
        QVERIFY(heard().isEmpty());
        m_run->run.advance(10);
        ZEL_UI(m_run->ui, tap("Preview.knowBtn"));
        QVERIFY(m_preview->isTyping());
    }

    // The key 0 while typing stars the card and ends it as not known; the keyboard is gone and
    // nothing later starts a second result.
    void theKeyZeroWhileTypingStarsTheCard() {
        QVERIFY(deal("apple"));
        ZEL_UI(m_run->ui, tap("Preview.knowBtn"));
        QVERIFY(tapWord("ap"));
        auto keys = m_preview->keyPanel();
        m_run->ear->card->pressEtc(48);
        QVERIFY(m_card->isPin());
        QVERIFY(!m_preview->isTyping());
        QVERIFY(!keys->parent());
        QVERIFY(heard().contains(StudyView::EVENT_CHANGE_BG));
        m_run->ear->card->pressEtc(96);
        typeOnHardware("ple");
        m_run->host.key(rt::KeyCode::ENTER);
        m_run->soundEnds();
        m_run->run.advance(ZelValues::SET_TIME_NEXT_COMMAND);
        QVERIFY(!m_card->isCorrect && !m_card->isKnow);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHANGE_BG), 1);
    }

    // The star sends its point at once and ends the card as don't-know does.
    void theStarEndsTheCardAsNotKnown() {
        QVERIFY(deal("apple"));
        ZEL_UI(m_run->ui, tap("Preview.forgetBtn"));
        QCOMPARE(heard().first(), QStringLiteral("points 1"));
        QVERIFY(m_card->isPin());
        ZEL_UI(m_run->ui, tap("Preview.forgetBtn")); // the card takes no more taps
        ZEL_UI(m_run->ui, tap("Preview.knowBtn"));
        QCOMPARE(heard().count("points 1"), 1);
        QVERIFY(!m_preview->isTyping());
        m_run->soundEnds();
        m_run->run.advance(ZelValues::SET_TIME_NEXT_COMMAND);
        QVERIFY(!m_card->isCorrect);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    // A row wider than the card shrinks a hundredth at a time and is rebuilt once, centred.
    void aLongAnswerShrinksToTheCard_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("letters") << "nevertheless";
        QTest::newRow("two rows") << "incomprehensible";
    }
    void aLongAnswerShrinksToTheCard() {
        QFETCH(QString, answer);
        QVERIFY(deal(answer));
        auto module = m_preview->module();
        QVERIFY(module->rebuildScale() < 1);
        QCOMPARE(module->panel()->scaleX(), 1.0);
        QVERIFY(module->width() <= PreviewModule::MAX_WIDTH + 0.5);
        QVERIFY(module->width() > PreviewModule::MAX_WIDTH - 0.02 * 800);
        auto row = module->panel()->getChildAt(0);
        QVERIFY(qAbs(row->x() + row->width() * 0.5 - 375) < 0.5);
        QCOMPARE(module->blanks().first()->scaleX(), module->rebuildScale());
    }

    void leavingWhileTheWordPlaysSendsNothing() {
        QVERIFY(deal("apple"));
        ZEL_UI(m_run->ui, tap("Preview.unKnownBtn"));
        m_run->ear->card->dispose();
        m_run->soundEnds();
        m_run->run.advance(1000);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 0);
        QVERIFY(m_preview->isDisposed());
    }
};

QTEST_MAIN(TestPreview)
#include "tst_Preview.moc"
