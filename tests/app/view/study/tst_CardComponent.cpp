/*
 * Plays answers, star taps and disposal on a template double and compares what it reports upward,
 * in which order and after how many milliseconds. The fixture is made first, a recording sprite
 * goes under its host, and the template goes under that sprite, so the events it sends up end in
 * one list of strings. Time moves by explicit advances of the fixture's clock, which lets a test
 * stand one millisecond before a result is due.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/PointData.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/WordClassMini.h"
#include "korvane7/event/CustomEvent.h"
#include "StudyViewFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::StudyViewFixture;
using zeltest::TemplateDouble;

namespace {

// What a template reports to the card, in order: "NAME" or "NAME:payload".
class Reports : public rt::Sprite {
public:
    Reports() { addEventListener(StudyView::CUSTOM_EVENT, this, &Reports::onEvent); }
    void onEvent(korvane7::CustomEvent& e) {
        const auto* data = e.eventData();
        if (!data) return;
        QString line = data->eventName;
        // Codes 14 and 2 become "NAME:14,2". The join has to come before the clear, because the
        // shared pointer leads to the same list that its other holders see.
        if (const auto* list = data->dataAs<std::shared_ptr<QStringList>>()) {
            line += QLatin1Char(':') + (*list)->join(QLatin1Char(','));
            (*list)->clear(); // the study view takes the codes out as it keeps them
        } else if (const auto* code = data->dataAs<uint>()) {
            line += QLatin1Char(':') + QString::number(*code);
        }
        lines << line;
    }
    int count(const QString& name) const {
        int n = 0;
        for (const QString& l : lines) n += l.section(QLatin1Char(':'), 0, 0) == name;
        return n;
    }
    QStringList lines;
};

} // namespace

// The template base and its result protocol: the star, Enter, the badge, the pending point list,
// the ways a card ends, the delays, and a card reported once whatever is pressed after its answer.
class tst_CardComponent : public QObject {
    Q_OBJECT

    std::unique_ptr<StudyViewFixture> m_run;
    std::shared_ptr<Reports> m_card;
    std::shared_ptr<TemplateDouble> m_template;
    WordCardPtr m_dealt;

    // The card is dealt before the template is set up. Modes such as isSL and waveType are set by
    // the caller beforehand. A failing QVERIFY returns from this helper alone, so the calling test
    // would go on with a template that has no parent.
    void build(bool pinned = false) {
        m_dealt = StudyViewFixture::deal(DeckType::DECK1, pinned);
        m_template = std::make_shared<TemplateDouble>();
        QVERIFY(m_template->init());
        m_card->addChild(m_template);
    }
    void tapStar() { ZEL_UI(*m_run->ui, tap(QStringLiteral("forgetBtn"))); }
    // No word sound is loaded in these runs: the player gives up on it after 3000 ms.
    void wordEnds() { m_run->advance(WaveSounds::FALLBACK_MS); }

private Q_SLOTS:
    void init() {
        m_run = std::make_unique<StudyViewFixture>(QStringList{});
        m_card = std::make_shared<Reports>();
        m_run->host->addChild(m_card);
    }
    void cleanup() {
        // A test may end before build() made a template, hence the null test. The template is
        // taken down while its parent and the fixture still exist; the rest goes in reverse order
        // of creation.
        if (m_template) m_template->dispose();
        m_template.reset();
        m_card.reset();
        m_run.reset();
    }

    void aRightAnswerQueuesItsPointsMovesTheIconAndChecksAfterTheWord_data() {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("longTerm");
        QTest::addColumn<QString>("points");
        // A right answer is worth code 14, the one CORRECT_SHORT_WAVE gives in
        // thePointListIsSentOnce. A star already on the card when it was dealt adds code 2, and
        // long-term study sends 12 in place of 14.
        QTest::newRow("plain") << false << false << QStringLiteral("14");
        QTest::newRow("starred before it was dealt") << true << false << QStringLiteral("14,2");
        QTest::newRow("long-term") << false << true << QStringLiteral("12");
    }
    void aRightAnswerQueuesItsPointsMovesTheIconAndChecksAfterTheWord() {
        QFETCH(bool, pinned);
        QFETCH(bool, longTerm);
        QFETCH(QString, points);
        ZelCtrl::gi().isSL = longTerm;
        build(pinned);
        m_template->answer(true, true);
        QCOMPARE(m_card->lines, (QStringList{StudyView::EVENT_TIME_CLEAR, StudyView::EVENT_DECK_ICON_UP,
                                             StudyView::EVENT_SEND_POINT_LIST + ':' + points}));
        // isRightMove is set with the answer, while isCorrect waits for the check. The former
        // chooses the side by which a card leaves, as tst_CardHost shows.
        QVERIFY(m_dealt->isRightMove);
        QVERIFY(!m_dealt->isCorrect);
        wordEnds();
        // The check is due 100 ms after the word gives up, so at 3000 + 99 ms it must be missing
        // and at 3100 ms present.
        m_run->advance(99);
        QCOMPARE(m_card->count(StudyView::EVENT_CHECK_ANSWER), 0);
        m_run->advance(1);
        QVERIFY(m_dealt->isCorrect);
        QCOMPARE(m_card->lines.last(), StudyView::EVENT_CHECK_ANSWER);
        QCOMPARE(m_card->count(StudyView::EVENT_SEND_POINT_LIST), 1); // nothing left to send with the check
    }

    void aWrongAnswerRevealsTheWordAndLeavesLeft() {
        build();
        m_template->answer(false);
        QCOMPARE(m_template->answersShown, 1);
        QCOMPARE(m_card->count(StudyView::EVENT_DECK_ICON_UP), 0);
        QCOMPARE(m_card->count(StudyView::EVENT_SEND_POINT_LIST), 0);
        wordEnds();
        m_run->advance(100);
        QVERIFY(!m_dealt->isCorrect);
        QVERIFY(!m_dealt->isRightMove);
        QCOMPARE(m_card->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    void theStarSendsItsPointStarsTheCardAndBooksAMiss() {
        build();
        QCOMPARE(m_template->forgetBtn()->currentFrame(), 2);
        tapStar();
        QCOMPARE(m_card->lines.first(), StudyView::EVENT_SEND_POINT_LIST + QStringLiteral(":1"));
        QVERIFY(m_card->lines.contains(StudyView::EVENT_CHANGE_BG + QStringLiteral(":3")));
        QVERIFY(m_dealt->isPin());
        QCOMPARE(m_template->forgetBtn()->currentFrame(), 1);
        QVERIFY(m_template->getEnabledForgetBtn());
        QCOMPARE(m_template->answersShown, 1);
        wordEnds();
        // After the star the result waits 500 ms past the word, not the 100 ms of a picked answer.
        m_run->advance(499);
        QCOMPARE(m_card->count(StudyView::EVENT_CHECK_ANSWER), 0);
        m_run->advance(1);
        QCOMPARE(m_card->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(!m_dealt->isCorrect);
        QVERIFY(!m_dealt->isRightMove);
    }

    void aStarTapWhileTheWordPlaysAfterAPickChecksOnce_data() {
        QTest::addColumn<int>("tapAfterMs");
        QTest::newRow("while the word plays") << 200;
        // The word ends at 3000 ms and the check is due at 3100, so 3050 falls in the gap where a
        // result is already on its way.
        QTest::newRow("between the word and the result") << WaveSounds::FALLBACK_MS + 50;
    }
    void aStarTapWhileTheWordPlaysAfterAPickChecksOnce() {
        QFETCH(int, tapAfterMs);
        build();
        m_template->answer(true);
        m_run->advance(tapAfterMs);
        tapStar();
        m_template->answer(false); // and another pick
        // Longer than the slowest path, 3000 + 500 ms, so a second check still on its way would
        // show up.
        m_run->advance(5000);
        QCOMPARE(m_card->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(m_dealt->isPin());
        QVERIFY(!m_dealt->isCorrect); // booked by the star, as a miss
        tapStar();
        // Even a direct report of the check is dropped once the card has been booked.
        m_template->report(StudyView::EVENT_CHECK_ANSWER);
        m_run->advance(5000);
        QCOMPARE(m_card->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }

    void anAnswerWithTheStarOnEndsAsTheStar() {
        build();
        tapStar();
        m_template->answer(true);
        m_run->advance(5000);
        QCOMPARE(m_card->count(StudyView::EVENT_CHECK_ANSWER), 1);
        QVERIFY(!m_dealt->isCorrect);
    }

    void theStarOnAStarredCardOnlyUnstarsIt() {
        build();
        m_dealt->setIsPin(true); // starred during this card by another way
        tapStar();
        QVERIFY(!m_dealt->isPin());
        QVERIFY(m_card->lines.contains(StudyView::EVENT_CHANGE_BG + QStringLiteral(":1")));
        m_run->advance(5000);
        QCOMPARE(m_card->count(StudyView::EVENT_CHECK_ANSWER), 0);
    }

    void thePointListIsSentOnce() {
        build();
        m_template->showPointList();
        QVERIFY(m_card->lines.isEmpty());
        m_template->addPointData(PointData::CORRECT_SHORT_WAVE);
        m_template->showPointList();
        // The first call sent the list and left it empty, so this one has nothing to send, just
        // like the call on the empty list at the start.
        m_template->showPointList();
        QCOMPARE(m_card->lines, QStringList{StudyView::EVENT_SEND_POINT_LIST + QStringLiteral(":14")});
        m_template->eventCheckAnswer();
        QCOMPARE(m_card->lines.last(), StudyView::EVENT_CHECK_ANSWER);
        QCOMPARE(m_card->lines.size(), 2);
    }

    void theBadgeCountsThisCardAndTheRestOfTheWave_data() {
        QTest::addColumn<int>("rest");
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("longTerm");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("y");
        // The badge shows the cards still waiting plus the one on display: 0 + 1 = 1 and 11 + 1 =
        // 12. In a review wave no badge is made, so the y of 0.0 in that row is not compared.
        QTest::newRow("last card") << 0 << false << false << QStringLiteral("1") << 194.0;
        QTest::newRow("long-term") << 11 << false << true << QStringLiteral("12") << 164.0;
        QTest::newRow("review wave: none") << 3 << true << false << QString() << 0.0;
    }
    void theBadgeCountsThisCardAndTheRestOfTheWave() {
        QFETCH(int, rest);
        QFETCH(bool, review);
        QFETCH(bool, longTerm);
        QFETCH(QString, shown);
        QFETCH(double, y);
        ZelCtrl& ctrl = ZelCtrl::gi();
        for (int i = 0; i < rest; ++i) ctrl.deckWave->append(WordCardData::create());
        ctrl.waveType = review ? ZelCtrl::WAVE_REVIEW : ZelCtrl::WAVE_STUDY;
        ctrl.isSL = longTerm;
        build();
        m_template->setIcon();
        if (shown.isEmpty()) {
            QVERIFY(!m_template->remain());
            return;
        }
        QCOMPARE(m_template->remain()->text(), shown);
        QCOMPARE(m_template->remain()->x(), 64.0);
        QCOMPARE(m_template->remain()->y(), y);
    }

    void enterGoesUpAndButtonsNeverMadeAreLeftAlone() {
        build();
        ZEL_UI(*m_run->ui, tap(QStringLiteral("enterBtn")));
        QCOMPARE(m_card->lines, QStringList{StudyView::EVENT_CLICK_ENTER});
        // This template did not go through init(), so it has no buttons yet; the setters, the
        // getter and the removal have to cope with that.
        TemplateDouble bare;
        bare.setEnableForgetBtn(false);
        bare.setEnableEnterBtn(false);
        bare.setEnableMoreBtn(false);
        bare.removeForgetBtn();
        QVERIFY(!bare.getEnabledForgetBtn());
        bare.makeMoreBtn(); // made after stand(): no press motion, no harm
        bare.dispose();
        bare.dispose();
    }

    void aDisposedTemplateReportsNothingAndStopsWaiting() {
        build();
        m_template->answer(true);
        m_template->dispose();
        m_template->dispose();
        // The disposal came before the word ended, so the check due at 3100 ms must not arrive.
        m_run->advance(5000);
        QCOMPARE(m_card->count(StudyView::EVENT_CHECK_ANSWER), 0);
        QVERIFY(!m_template->parent());
    }
};

QTEST_MAIN(tst_CardComponent)
#include "tst_CardComponent.moc"
