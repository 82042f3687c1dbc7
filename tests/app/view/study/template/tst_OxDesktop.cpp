#include "app/consts/DeckType.h"
#include "app/view/study/template/OxDesktop.h"
#include "korvane7/edu/Answer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "CardHostRun.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateRun;

namespace {
constexpr quint32 RED = korvane7::Answer::WRONG_COLOUR;
constexpr int KEY_0 = 48, KEY_1 = 49, KEY_2 = 50, PAD_1 = 97, PAD_2 = 98, PAD_0 = 96;
const QString MEANING = QStringLiteral("사과");
} // namespace

// The desktop O/X card through the card host on the desktop stage: O and X by click and by the
// keys 2 and 1, the star by click and by 0, the endings' points and waits, one report per card.
class TestOxDesktop : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateRun> m_run;
    std::shared_ptr<OxDesktop> m_ox;
    WordCardPtr m_card;

    bool deal(bool pinned = false) {
        m_run->words({{"apple", MEANING}, {"pear", "배"}, {"grape", "포도"}, {"lemon", "레몬"}});
        m_card = m_run->card(DeckType::DECK1, QStringLiteral("apple"), MEANING, pinned);
        m_ox = std::dynamic_pointer_cast<OxDesktop>(m_run->deal(m_card));
        return m_ox != nullptr;
    }
    // O or X by a click, or by its key (main row or keypad, in turn).
    bool press(QChar which, bool byKey) {
        if (!byKey) return m_run->ui.tap(which == 'O' ? "OxDesktop.oBtn" : "OxDesktop.xBtn");
        static int turn = 0;
        const bool pad = turn++ % 2;
        m_run->key(which == 'O' ? (pad ? PAD_2 : KEY_2) : (pad ? PAD_1 : KEY_1));
        return true;
    }
    QString candidateShown() const { return m_run->ui.text("OxDesktop.korTf"); }
    quint32 candidateColour() const {
        return m_run->ui.findAs<rt::TextField>("OxDesktop.korTf")->getTextFormat(0).color.value_or(0);
    }
    int checks() const { return m_run->ear->count(StudyView::EVENT_CHECK_ANSWER); }

private Q_SLOTS:
    void init() { m_run = std::make_unique<TemplateRun>(AppForm::desktop()); }
    void cleanup() {
        m_ox.reset();
        m_run.reset();
    }

    // The desktop column of the table builds the desktop card; word, candidate and buttons lie on
    // the desktop card face.
    void theDesktopCardTakesTheOxType() {
        QVERIFY(deal());
        QCOMPARE(m_card->componentType, QStringLiteral("OX"));
        QCOMPARE(m_run->ui.text("OxDesktop.engTf"), QStringLiteral("apple"));
        QCOMPARE(m_run->ui.text("OxDesktop.dictionTf"), QStringLiteral("[ˈæpl]"));
        QCOMPARE(m_ox->candidatesLeft().size(), 3);
        const QRectF face(290, 100, 675, 800);
        for (const char* path : {"OxDesktop.engTf", "OxDesktop.dictionTf", "OxDesktop.korTf", "OxDesktop.oxTextBg",
                                 "OxDesktop.oBtn", "OxDesktop.xBtn", "OxDesktop.forgetBtn"}) {
            auto part = m_run->ui.find(path);
            QVERIFY2(part, path);
            QVERIFY2(face.contains(part->getBounds(m_run->host.stagePtr().get())), path);
        }
        for (const char* path : {"OxDesktop.oBtn", "OxDesktop.xBtn", "OxDesktop.forgetBtn"})
            QVERIFY2(m_run->ui.canTap(path), qPrintable(m_run->ui.error()));
        QVERIFY(qFuzzyCompare(m_run->ui.find("OxDesktop.forgetBtn")->scaleX(), 0.8));
    }

    // The same answers by click and by key: O on the meaning is right; O on another, X on the
    // meaning and X with nothing left are wrong. Decided, neither clicks nor keys change anything.
    void oAndX_data() {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<bool>("right");
        for (const bool keys : {false, true}) {
            const char* by = keys ? ", keys" : ", clicks";
            QTest::addRow("only the meaning, O%s", by) << QStringList{MEANING} << "O" << keys << true;
            QTest::addRow("only the meaning, X%s", by) << QStringList{MEANING} << "X" << keys << false;
            QTest::addRow("X past the others to the meaning, X%s", by) << QStringList{"배", "포도", MEANING} << "XXX" << keys << false;
            QTest::addRow("X past the others, O%s", by) << QStringList{"배", "포도", MEANING} << "XXO" << keys << true;
            QTest::addRow("O on another%s", by) << QStringList{"배", MEANING} << "O" << keys << false;
            QTest::addRow("X to the end%s", by) << QStringList{"배", "포도"} << "XX" << keys << false;
        }
    }
    void oAndX() {
        QFETCH(QStringList, candidates);
        QFETCH(QString, presses);
        QFETCH(bool, byKeys);
        QFETCH(bool, right);
        QVERIFY(deal());
        m_ox->setMakeAnswerData(candidates);
        for (const QChar which : presses) QVERIFY2(press(which, byKeys), qPrintable(m_run->ui.error()));

        const QStringList decided = m_run->ear->heard;
        const QString shown = candidateShown();
        for (const char* path : {"OxDesktop.oBtn", "OxDesktop.xBtn", "OxDesktop.forgetBtn"}) ZEL_UI(m_run->ui, tap(path));
        for (const int key : {KEY_0, KEY_1, KEY_2, PAD_0}) m_run->key(key);
        QCOMPARE(m_run->ear->heard, decided);
        QCOMPARE(candidateShown(), shown);
        QVERIFY(!m_card->isPin());

        QCOMPARE(m_run->ui.findAs<rt::MovieClip>("OxDesktop.oxTextBg")->currentFrame(), right ? 2 : 1);
        if (right) {
            QCOMPARE(m_run->ear->heard, (QStringList{StudyView::EVENT_TIME_CLEAR, StudyView::EVENT_DECK_ICON_UP, "points 14"}));
        } else {
            QCOMPARE(candidateShown(), MEANING);
            QCOMPARE(candidateColour(), RED);
            QCOMPARE(m_run->ear->heard, QStringList{StudyView::EVENT_TIME_CLEAR});
        }
        // The check: 100 ms after the word's sound for a miss, 200 ms for a right answer.
        m_run->soundEnds();
        m_run->run.advance(ZelValues::SET_TIME_NEXT_COMMAND);
        QCOMPARE(checks(), right ? 0 : 1);
        m_run->run.advance(OxDesktop::RIGHT_EXTRA_MS);
        QCOMPARE(checks(), 1);
        QCOMPARE(m_card->isCorrect, right);
        QCOMPARE(m_card->isRightMove, right); // the card leaves to the right only when right
    }

    // A key draws its button pressed and the other one at full size; both are back 80 ms later.
    void aKeyPressesItsButtonForAMoment() {
        QVERIFY(deal());
        m_ox->setMakeAnswerData({"배", "포도", MEANING});
        auto o = m_run->ui.find("OxDesktop.oBtn");
        auto x = m_run->ui.find("OxDesktop.xBtn");
        m_run->key(KEY_1);
        QVERIFY(qFuzzyCompare(x->scaleX(), 0.9) && qFuzzyCompare(o->scaleX(), 1.0));
        QCOMPARE(m_ox->shownCandidate(), QStringLiteral("포도"));
        m_run->run.advance(OxDesktop::BUTTON_RESET_MS);
        QVERIFY(qFuzzyCompare(x->scaleX(), 1.0) && qFuzzyCompare(x->scaleY(), 1.0));
        m_run->key(KEY_2);
        QVERIFY(qFuzzyCompare(o->scaleX(), 0.9) && qFuzzyCompare(x->scaleX(), 1.0));
        m_run->run.advance(OxDesktop::BUTTON_RESET_MS);
        QVERIFY(qFuzzyCompare(o->scaleX(), 1.0));
        // O on another candidate: a miss.
        QCOMPARE(m_run->ear->heard, (QStringList{StudyView::EVENT_TIME_CLEAR}));
    }

    void theKeys3And4DoNothing() {
        QVERIFY(deal());
        m_ox->setMakeAnswerData({"배", MEANING});
        for (const int key : {51, 52, 99, 100}) m_run->key(key);
        QCOMPARE(m_ox->shownCandidate(), QStringLiteral("배"));
        QVERIFY(m_run->ear->heard.isEmpty());
    }

    // A starred card shows no star, earns "14" and "2" when right, and the 0 key does nothing on it.
    void aStarredCard() {
        QVERIFY(deal(true));
        QVERIFY(!m_run->ui.find("OxDesktop.forgetBtn"));
        m_ox->setMakeAnswerData({"배", MEANING});
        m_run->key(KEY_0);
        m_run->key(PAD_0);
        QVERIFY(m_run->ear->heard.isEmpty());
        QCOMPARE(m_ox->shownCandidate(), QStringLiteral("배"));
        m_run->key(KEY_1);
        m_run->key(KEY_2);
        QVERIFY(m_run->ear->heard.contains("points 14,2"));
    }

    // The star by click gives its point at once, the 0 key none; both star the card, show the
    // meaning and report it as missed 500 ms after the word's sound, once.
    void forgetting_data() {
        QTest::addColumn<int>("key"); // 0: a click on the star
        QTest::addColumn<QStringList>("points");
        QTest::newRow("click") << 0 << QStringList{"points 1"};
        QTest::newRow("key 0") << KEY_0 << QStringList{};
        QTest::newRow("keypad 0") << PAD_0 << QStringList{};
    }
    void forgetting() {
        QFETCH(int, key);
        QFETCH(QStringList, points);
        QVERIFY(deal());
        m_ox->setMakeAnswerData({"배", MEANING});
        if (key) m_run->key(key);
        else ZEL_UI(m_run->ui, tap("OxDesktop.forgetBtn"));
        QVERIFY(m_card->isPin());
        QVERIFY(m_run->ear->heard.contains(StudyView::EVENT_CHANGE_BG));
        QCOMPARE(candidateShown(), MEANING);
        QCOMPARE(candidateColour(), RED);
        // Nothing else is taken once the card is being given up.
        for (const int again : {KEY_0, KEY_1, KEY_2}) m_run->key(again);
        ZEL_UI(m_run->ui, tap("OxDesktop.oBtn"));
        m_run->soundEnds();
        m_run->run.advance(CardComponent::FORGET_DELAY_MS);
        QCOMPARE(checks(), 1);
        QStringList heardPoints;
        for (const QString& heard : m_run->ear->heard)
            if (heard.startsWith("points")) heardPoints << heard;
        QCOMPARE(heardPoints, points);
        QVERIFY(!m_card->isCorrect && !m_card->isRightMove);
    }

    // Off a desktop platform the keys do nothing; clicks still answer.
    void keysNeedTheDesktopPlatform() {
        ZelCtrl::gi().applicationBaseType = korvane7::ApplicationBaseType::ANDROID;
        QVERIFY(deal());
        m_ox->setMakeAnswerData({MEANING});
        for (const int key : {KEY_0, KEY_1, KEY_2, PAD_0, PAD_1, PAD_2}) m_run->key(key);
        QVERIFY(m_run->ear->heard.isEmpty());
        QVERIFY(!m_card->isPin());
        QVERIFY(press('O', false));
        QVERIFY(m_run->ear->heard.contains("points 14"));
    }

    // A long candidate steps down through the desktop sizes while it takes more than two lines.
    void aLongCandidateShrinks() {
        QVERIFY(deal());
        auto field = m_run->ui.findAs<rt::TextField>("OxDesktop.korTf");
        QVERIFY(field->defaultTextFormat().size.value_or(0) > 42);
        m_ox->setMakeAnswerData({"잘 익은 빨간 사과, 달콤한 과일", "아주 길고 긴 설명이 붙은 뜻, 두 번째 줄, 세 번째 줄"});
        QCOMPARE(field->numLines(), 2);
        QCOMPARE(field->defaultTextFormat().size.value_or(0), 42.0);
        m_run->key(KEY_1);
        QVERIFY(field->numLines() >= 3);
        QCOMPARE(field->defaultTextFormat().size.value_or(0), 30.0);
        const QRectF band(320, 490, 615, 190);
        QVERIFY(band.contains(field->getBounds(m_run->host.stagePtr().get())));
    }
};

QTEST_MAIN(TestOxDesktop)
#include "tst_OxDesktop.moc"
