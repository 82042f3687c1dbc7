#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/control/TemplateTable.h"
#include "app/model/flow/FlowMaster.h"
#include "app/view/common/ScrollBar.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/study/template/BracketRange.h"
#include "app/view/study/template/Link.h"
#include "app/view/study/template/LinkModule.h"
#include "app/view/study/template/ScrambleRow.h"
#include "app/view/study/template/SentenceScramble.h"
#include "app/view/study/template/SentenceWrite.h"
#include "app/view/study/template/WordUnit.h"
#include "app/view/study/template/component/MasterStamp.h"
#include "app/view/study/template/component/MorePanel.h"
#include "app/view/study/template/component/SentenceWriteBlankModule.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/study/template/ReviewDesktop.h"
#include "app/view/study/template/Scramble.h"
#include "app/view/study/template/component/BlankModule.h"
#include "app/view/study/template/component/ReviewScramble.h"
#include "app/view/study/template/component/ScramblePiece.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/TextField.h"
#include "CardHostRun.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateRun;
using zeltest::UiDriver;

namespace {
const QRectF FACE(290, 100, 675, 800); // the desktop card face on the stage
} // namespace

// The typing templates in the desktop card on the desktop stage: each lies on the card face in its
// desktop layout (never a phone drawing scaled in), no on-screen keyboard, and the computer's
// keyboard answers as the learner types.
class tst_TypingTemplatesDesktop : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateRun> m_run;

    // Keys as typed: letters with their case, "<" Backspace, "\n" Enter.
    void type(const QString& typed) {
        for (const QChar c : typed) {
            if (c == QLatin1Char('<')) m_run->ui.key(rt::KeyCode::BACKSPACE);
            else m_run->ui.keys(QString(c));
        }
    }
    bool onFace(const rt::DisplayObject& part) const {
        return FACE.contains(part.getBounds(m_run->host.stagePtr().get()));
    }
    int checks() const { return m_run->ear->count(StudyView::EVENT_CHECK_ANSWER); }
    QStringList points() const { return m_run->ear->heard.filter(QStringLiteral("points ")); }

    // Every shown part of the template lies on the card face.
    void verifyOnFace(const rt::DisplayObject& object) const {
        const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object);
        if (!object.visible()) return;
        // A masked part shows only through its mask.
        if (object.mask()) {
            QVERIFY(FACE.contains(object.mask()->getBounds(m_run->host.stagePtr().get())));
            return;
        }
        if (!container || container->numChildren() == 0) {
            const QRectF at = object.getBounds(m_run->host.stagePtr().get());
            if (!at.isEmpty()) QVERIFY2(FACE.contains(at), qPrintable(UiDriver::pathOf(&object)));
            return;
        }
        for (const auto& child : container->children()) verifyOnFace(*child);
    }
    zel::WordCardPtr sentenceCard(const QString& deck) {
        auto card = m_run->card(deck, QStringLiteral("family"), QStringLiteral("가족"));
        card->exampleBlankFill = QStringLiteral("My (family) lives in Seoul.");
        card->exampleKor = QStringLiteral("우리 가족은 서울에 산다.");
        card->otherAnswer = QStringLiteral("family");
        card->example2 = QStringLiteral("My (family)/lives/in Seoul.");
        card->remark = QStringLiteral("가족 구성원 전체를 말한다.");
        return card;
    }
    void longTerm() {
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.flow = std::make_shared<FlowMaster>();
        ctrl.isSL = true;
        ctrl.studyType = ZelCtrl::STUDY_TYPE_LONG;
    }

    std::shared_ptr<Scramble> dealScramble(const QString& eng) {
        m_run->words({{eng, "사과"}});
        return std::dynamic_pointer_cast<Scramble>(m_run->deal(m_run->card(DeckType::DECK6, eng, QStringLiteral("사과"))));
    }

private Q_SLOTS:
    void init() { m_run = std::make_unique<TemplateRun>(AppForm::desktop()); }
    void cleanup() { m_run.reset(); }

    // The letter scramble takes its desktop places: the meaning centred on y 291, the bank from
    // (340, 531), everything on the card face, the keyboard without keys.
    void theScrambleLiesOnTheDesktopFace() {
        const auto s = dealScramble(QStringLiteral("strawberries"));
        QVERIFY(s);
        QVERIFY(!s->isMobile);
        QCOMPARE(s->pieces()[0]->x(), 340.0);
        QCOMPARE(s->pieces()[0]->y(), 531.0);
        const auto kor = m_run->ui.findAs<rt::TextField>("Scramble.korTf");
        QCOMPARE(kor->y() + kor->height() / 2, 291.0);
        for (const auto& piece : s->pieces()) QVERIFY2(onFace(*piece), qPrintable(piece->name()));
        QVERIFY(onFace(*s->blankModule()));
        QVERIFY(s->pieces().last()->y() > 531); // two lines of pieces
        // The key panel only listens: nothing of it is drawn.
        QVERIFY(m_run->ui.find("Scramble.keyPanel"));
        QVERIFY(!m_run->ui.isShown("Scramble.keyPanel"));
        QVERIFY(m_run->ui.canTap("Scramble.enterBtn"));
    }

    // A row of blanks that reaches below the bank's first line pushes the bank 60 px under it; all
    // stays on the card face.
    void aLongRowPushesTheBankDown() {
        const auto s = dealScramble(QStringLiteral("one, two, three, four"));
        QVERIFY(s);
        const double rowBottom = s->blankModule()->y() + s->blankModule()->height();
        QVERIFY(rowBottom > 531);
        QCOMPARE(s->panel()->y() + 531, rowBottom + Scramble::BANK_BELOW_ROW);
        verifyOnFace(*s);
    }

    // An answer of four or more lines: every bank piece stays on the card face and above the Enter
    // button, which stays tappable.
    void aManyLineAnswerKeepsTheBankAboveEnter_data() {
        QTest::addColumn<QString>("eng");
        QTest::newRow("four lines") << "red, green, blue, yellow";
        QTest::newRow("five lines") << "north, south, east, west, centre";
    }
    void aManyLineAnswerKeepsTheBankAboveEnter() {
        QFETCH(QString, eng);
        const auto s = dealScramble(eng);
        QVERIFY(s);
        const auto stage = m_run->host.stagePtr().get();
        const QRectF enter = m_run->ui.find("Scramble.enterBtn")->getBounds(stage);
        QVERIFY(FACE.contains(enter));
        for (const auto& piece : s->pieces()) {
            QVERIFY2(onFace(*piece), qPrintable(piece->name()));
            QVERIFY2(piece->getBounds(stage).bottom() < enter.top(), qPrintable(piece->name()));
        }
        const QRectF row = s->blankModule()->getBounds(stage);
        QVERIFY(row.bottom() < s->pieces().first()->getBounds(stage).top());
        verifyOnFace(*s);
        QVERIFY(m_run->ui.canTap("Scramble.enterBtn"));
    }

    // Letters press their pieces (letter case counts), Backspace takes the last one back, Enter
    // checks once; the answer and its points as the keyboard left it.
    void scrambleKeys_data() {
        QTest::addColumn<QString>("eng");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("spelled");
        QTest::addColumn<bool>("right");
        QTest::newRow("typed right") << "Apple" << "Apple\n" << "Apple" << true;
        QTest::newRow("a small a has no piece") << "Apple" << "apple\n" << "pple" << false;
        QTest::newRow("backspace takes back") << "pear" << "pea<ar\n" << "pear" << true;
        QTest::newRow("letters past the limit wait") << "pear" << "pearr\n" << "pear" << true;
        QTest::newRow("enter with blanks left") << "pear" << "pe\n" << "pe" << false;
        QTest::newRow("a two-word answer") << "ice cream" << "icecream\n" << "ice cream" << true;
    }
    void scrambleKeys() {
        QFETCH(QString, eng);
        QFETCH(QString, typed);
        QFETCH(QString, spelled);
        QFETCH(bool, right);
        const auto s = dealScramble(eng);
        QVERIFY(s);
        QString row;
        // What the row shows just before Enter.
        for (const QChar c : typed) {
            if (c == QLatin1Char('\n')) row = s->blankModule()->getUserInput();
            type(QString(c));
        }
        QCOMPARE(row.remove(QLatin1Char(' ')), QString(spelled).remove(QLatin1Char(' ')));
        type(QStringLiteral("\n")); // a second Enter is not a second check
        QCOMPARE(points(), right ? QStringList{"points 14"} : QStringList{});
        m_run->soundEnds();
        m_run->run.advance(100);
        QCOMPARE(checks(), 1);
        QCOMPARE(ZelCtrl::gi().cardData->isCorrect, right);
    }

    // 0 gives the word up on an unstarred card: the star's ending, not a check.
    void zeroGivesTheScrambleUp() {
        const auto s = dealScramble(QStringLiteral("pear"));
        QVERIFY(s);
        m_run->key(rt::KeyCode::NUMBER_0);
        type(QStringLiteral("pear\n"));
        QCOMPARE(s->blankModule()->getUserInput(), QString());
        m_run->soundEnds();
        m_run->run.advance(500);
        QCOMPARE(checks(), 1);
        QVERIFY(!ZelCtrl::gi().cardData->isCorrect);
        QVERIFY(ZelCtrl::gi().cardData->isPin());
    }

    // On the desktop the review card opens its letter practice by its button only, on the card
    // face; the keyboard fills it, it checks itself and starts over; closing ends it.
    void theReviewPracticeOpensByItsButtonAndTakesKeys() {
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
        auto card = m_run->card(DeckType::DECK7, QStringLiteral("pear"), QStringLiteral("배"));
        card->prevDeck = DeckType::DECK6;
        const auto review = std::dynamic_pointer_cast<ReviewDesktop>(m_run->deal(card));
        QVERIFY(review);
        QVERIFY(!review->scramblePractice());
        ZEL_UI(m_run->ui, tap("ReviewDesktop.scrambleBtn"));
        const auto practice = review->scramblePractice();
        QVERIFY(practice);
        for (const auto& piece : practice->pieces()) QVERIFY2(onFace(*piece), qPrintable(piece->name()));
        QVERIFY(onFace(*practice->blankModule()));
        QVERIFY(practice->keyPanel() && !m_run->ui.isShown("reviewScramble.keyPanel"));
        type(QStringLiteral("pea<ax"));
        QCOMPARE(practice->blankModule()->getUserInput(), QStringLiteral("pea"));
        type(QStringLiteral("r"));
        QVERIFY(practice->isShowingAnswer());
        type(QStringLiteral("<p")); // the answer is on show: keys do nothing
        m_run->run.advance(ReviewScramble::NEW_TURN_MS);
        QVERIFY(!practice->isShowingAnswer());
        QCOMPARE(practice->blankModule()->getUserInput(), QString());
        type(QStringLiteral("p"));
        QCOMPARE(practice->blankModule()->getUserInput(), QStringLiteral("p"));
        ZEL_UI(m_run->ui, tap("reviewScramble.closeBtn"));
        type(QStringLiteral("e"));
        QCOMPARE(checks(), 0);
    }

    // The sentence write on the desktop: on the card face, typed on the computer's keyboard (the key
    // panel draws no keyboard that could run past the card's lower edge), the hint at x 410.
    void theSentenceWriteTypesOnTheComputersKeyboard() {
        ZelCtrl::gi().isDeck8WriteMode = true;
        const auto w = std::dynamic_pointer_cast<SentenceWrite>(m_run->deal(sentenceCard(DeckType::DECK8)));
        QVERIFY(w);
        QVERIFY(!w->isMobile);
        m_run->run.advance(SentenceWrite::KEYS_DELAY_MS);
        QVERIFY(w->keyPanel());
        QVERIFY(w->keyPanel()->keys().isEmpty());
        verifyOnFace(*w);
        ZEL_UI(m_run->ui, tap("SentenceWrite.hintIcon"));
        QCOMPARE(m_run->ui.find("SentenceWrite.hintTf")->x(), 410.0);
        QVERIFY(m_run->ui.isShown("SentenceWrite.hintTf"));
    }

    // Typed answers, as the keys left them: a first-try hit and its points, a miss and its retry
    // over the grey answer, which still reports the card wrong.
    void sentenceWriteKeys_data() {
        QTest::addColumn<QString>("deck");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("right");
        QTest::newRow("typed right") << DeckType::DECK8 << "family\n" << "" << QStringList{"points 14,10"} << true;
        QTest::newRow("backspace mends") << DeckType::DECK8 << "famy<ily\n" << "" << QStringList{"points 14,10"} << true;
        QTest::newRow("letter case counts") << DeckType::DECK8 << "Family\n" << "family\n" << QStringList{"points 17"} << false;
        QTest::newRow("a new card's miss ends it") << DeckType::DECKN << "fam\n" << "" << QStringList{} << false;
    }
    void sentenceWriteKeys() {
        QFETCH(QString, deck);
        QFETCH(QString, typed);
        QFETCH(QString, retyped);
        QFETCH(QStringList, sent);
        QFETCH(bool, right);
        ZelCtrl::gi().isDeck8WriteMode = true;
        ZelCtrl::gi().tryAgainTime = 1500;
        const auto dealt = sentenceCard(deck);
        // A new card takes the template the bag draws: this one.
        if (deck == DeckType::DECKN) zel::TemplateTable::replaceForTests(ComponentType::PREVIEW, {TemplateTable::maker<SentenceWrite>(), {}, true});
        const auto w = std::dynamic_pointer_cast<SentenceWrite>(m_run->deal(dealt));
        QVERIFY(w);
        m_run->run.advance(SentenceWrite::KEYS_DELAY_MS);
        type(typed);
        if (!retyped.isEmpty()) {
            m_run->run.advance(ZelCtrl::gi().tryAgainTime);
            QVERIFY(w->isTryAgain());
            type(retyped);
        }
        QCOMPARE(points(), sent);
        m_run->run.advance(SentenceWrite::RETRY_RESULT_MS);
        QCOMPARE(checks(), 1);
        QCOMPARE(ZelCtrl::gi().cardData->isCorrect, right);
    }

    // The sentence scramble of the long-term study on the desktop face: dark words on the card's
    // light ground, the tiles by click; keys do nothing.
    void theSentenceScrambleLiesOnTheDesktopFace() {
        longTerm();
        const auto t = std::dynamic_pointer_cast<SentenceScramble>(m_run->deal(sentenceCard(DeckType::DECKL1)));
        QVERIFY(t);
        QVERIFY(!t->isMobile);
        QCOMPARE(t->layout().wordSize, 30);
        verifyOnFace(*t);
        QVERIFY(!m_run->ui.isShown("SentenceScramble.cardPanel"));
        QVERIFY(t->wordUnits()[0]->tf()->getTextFormat(0).color.value_or(0xFFFFFF) != 0xFFFFFF);
        for (int code : {13, 48, 49, 32}) m_run->key(code);
        QCOMPARE(checks(), 0);
        for (const QString chunk : {"My (family)", "lives", "in Seoul."})
            for (const auto& tile : t->tiles())
                if (tile->getText() == QString(chunk).remove('(').remove(')')) ZEL_UI(m_run->ui, tap(QStringLiteral("SentenceScramble.tiles.") + tile->name()));
        m_run->run.advance(SentenceScramble::STEP_DELAY_MS);
        QCOMPARE(checks(), 1);
        QVERIFY(ZelCtrl::gi().cardData->isCorrect);
    }

    // The linking exercise on the desktop: the rows in their desktop columns on the card face, linked
    // by clicks.
    void theLinkLiesOnTheDesktopFace() {
        longTerm();
        auto wave = std::make_shared<WordCardList>();
        for (const auto& [eng, kor] : QList<QPair<QString, QString>>{{"pear", "배"}, {"grape", "포도"}, {"lemon", "레몬"}})
            wave->append(m_run->card(DeckType::DECKL2, eng, kor));
        ZelCtrl::gi().deckWave = wave;
        const auto link = std::dynamic_pointer_cast<Link>(m_run->deal(m_run->card(DeckType::DECKL2, "apple", "사과")));
        QVERIFY(link);
        QCOMPARE(link->cardCount(), 4);
        verifyOnFace(*link);
        const auto& rows = link->module()->rows();
        QCOMPARE(rows[0]->x(), 282.0);
        QCOMPARE(rows[4]->x(), 600.0);
        QCOMPARE(rows[1]->y(), rows[0]->y() + rows[0]->height() + 18);
        for (const auto& word : rows)
            for (const auto& meaning : rows)
                if (!word->data().isRight && meaning->data().isRight && word->data().me == meaning->data().me) {
                    ZEL_UI(m_run->ui, tap(QStringLiteral("linkModule.") + word->name()));
                    ZEL_UI(m_run->ui, tap(QStringLiteral("linkModule.") + meaning->name()));
                }
        m_run->run.advance(Link::RESULT_DELAY_MS);
        QCOMPARE(points(), QStringList(4, "points 15"));
        QCOMPARE(checks(), 1);
    }

    // Long texts take the desktop's smaller sizes, each while they still take more than two lines.
    void linkRowsStepDownToTheDesktopSizes_data() {
        QTest::addColumn<QString>("eng");
        QTest::addColumn<QString>("kor");
        QTest::addColumn<int>("engSize");
        QTest::addColumn<int>("korSize");
        QTest::newRow("one line") << "pear" << "배" << 30 << 26;
        QTest::newRow("two lines") << "a piece of cake, easily" << "아주 쉬운 일, 식은 죽 먹기" << 24 << 22;
    }
    void linkRowsStepDownToTheDesktopSizes() {
        QFETCH(QString, eng);
        QFETCH(QString, kor);
        QFETCH(int, engSize);
        QFETCH(int, korSize);
        longTerm();
        const auto link = std::dynamic_pointer_cast<Link>(m_run->deal(m_run->card(DeckType::DECKL2, eng, kor)));
        QVERIFY(link);
        for (const auto& row : link->module()->rows())
            QCOMPARE(row->tf()->defaultTextFormat().size.value_or(0), row->data().isRight ? korSize : engSize);
        QCOMPARE(checks(), 0);
    }

    // The word detail panel of the desktop review card: on the card face; a tall one moves by wheel
    // lines of 55.7 px (one notch one line, a fast turn three, less than a notch none) and its
    // scroll bar follows; a short one has no bar and ignores the wheel; closing tells the study once.
    void theDetailPanelScrollsByTheWheel_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("lines");
        QTest::newRow("one notch down") << -3 << 1;
        QTest::newRow("a fast turn down") << -9 << 3;
        QTest::newRow("less than a notch") << -2 << 0;
        QTest::newRow("up at the top") << 3 << 0;
    }
    void theDetailPanelScrollsByTheWheel() {
        QFETCH(int, delta);
        QFETCH(int, lines);
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
        auto card = sentenceCard(DeckType::DECK7);
        card->remark = QStringLiteral("첫째 줄^둘째 줄^셋째 줄^넷째 줄^다섯째 줄^여섯째 줄^일곱째 줄^여덟째 줄");
        const auto review = std::dynamic_pointer_cast<ReviewDesktop>(m_run->deal(card));
        QVERIFY(review);
        m_run->ear->card->scrollEH(-3); // no panel yet: nothing
        ZEL_UI(m_run->ui, tap("ReviewDesktop.addBtn"));
        const auto panel = review->morePanel();
        QVERIFY(panel && panel->wheelPane());
        verifyOnFace(*panel);
        const double top = panel->content()->y();
        m_run->ear->card->scrollEH(delta);
        m_run->ui.frames(40);
        QCOMPARE(panel->content()->y(), top - lines * MorePanel::LINE_HEIGHT);
        const auto bar = panel->wheelPane()->bar();
        QCOMPARE(bar->x(), MorePanel::BAR_PLACE.x());
        const double lastLine = panel->wheelPane()->maximum();
        QCOMPARE(lastLine, std::ceil(panel->content()->height() / MorePanel::LINE_HEIGHT));
        const double share = std::floor(lines / lastLine * 10) / 10;
        QCOMPARE(bar->thumb()->y(), std::clamp(share * MorePanel::BAR_TRACK + ScrollBar::MIN, ScrollBar::MIN, MorePanel::BAR_TRACK));
        ZEL_UI(m_run->ui, tap("morePanel.closeBtn"));
        m_run->ear->card->scrollEH(-3); // the panel has gone: nothing moves, nothing breaks
        m_run->ui.frames(5);
        review->dispose();
        QCOMPARE(m_run->ear->count(StudyView::EVENT_SWIPE_CARD_ON), 1);
    }

    // Dragging the bar's knob moves the content to the line at the knob's share.
    void theDetailPanelFollowsItsScrollBar() {
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
        auto card = sentenceCard(DeckType::DECK7);
        card->remark = QStringLiteral("첫째 줄^둘째 줄^셋째 줄^넷째 줄^다섯째 줄^여섯째 줄^일곱째 줄^여덟째 줄");
        const auto review = std::dynamic_pointer_cast<ReviewDesktop>(m_run->deal(card));
        QVERIFY(review);
        ZEL_UI(m_run->ui, tap("ReviewDesktop.addBtn"));
        const auto pane = review->morePanel()->wheelPane();
        QVERIFY(pane);
        const double top = review->morePanel()->content()->y();
        ZEL_UI(m_run->ui, drag("morePanel.scrollBar.bar", 0, MorePanel::BAR_TRACK / 2));
        m_run->ui.frames(40);
        const double share = pane->bar()->percentage().value_or(0);
        QVERIFY(share > 0.3 && share < 0.7);
        const int line = int(std::floor(share * pane->maximum()));
        QCOMPARE(pane->position(), line);
        QCOMPARE(review->morePanel()->content()->y(), top - line * MorePanel::LINE_HEIGHT);
    }

    // A first-try hit of the long-term study: the desktop detail panel over the face (the wheel moves
    // it), the stamp at its desktop place, and the report only after the stamp.
    void aLongTermHitShowsTheDesktopPanelAndStamp() {
        longTerm();
        auto card = sentenceCard(DeckType::DECKL3);
        card->remark = QStringLiteral("첫째 줄^둘째 줄^셋째 줄^넷째 줄^다섯째 줄^여섯째 줄^일곱째 줄^여덟째 줄");
        const auto w = std::dynamic_pointer_cast<SentenceWrite>(m_run->deal(card));
        QVERIFY(w);
        m_run->run.advance(SentenceWrite::KEYS_DELAY_MS);
        type(QStringLiteral("family\n"));
        QCOMPARE(points(), QStringList{"points 12"});
        m_run->run.advance(SentenceWrite::LONG_PANEL_MS);
        QVERIFY(w->morePanel() && w->morePanel()->wheelPane());
        verifyOnFace(*w->morePanel());
        const double top = w->morePanel()->content()->y();
        m_run->ear->card->scrollEH(-3);
        m_run->ui.frames(40);
        QCOMPARE(w->morePanel()->content()->y(), top - MorePanel::LINE_HEIGHT);
        QVERIFY(m_run->ui.waitUntil([&w] { return w->stamp() != nullptr; }, SentenceWrite::STAMP_AFTER_PANEL_MS + 100));
        QCOMPARE(checks(), 0); // the stamp first
        m_run->run.advance(MasterStamp::HOLD_MS + 100);
        QCOMPARE(w->stamp()->x(), 640.0);
        QCOMPARE(w->stamp()->y(), 480.0);
        QCOMPARE(checks(), 1);
        QVERIFY(ZelCtrl::gi().cardData->isCorrect);
    }
    void aShortDetailPanelDoesNotScroll() {
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
        auto card = m_run->card(DeckType::DECK7, QStringLiteral("pear"), QStringLiteral("배"));
        const auto review = std::dynamic_pointer_cast<ReviewDesktop>(m_run->deal(card));
        QVERIFY(review);
        ZEL_UI(m_run->ui, tap("ReviewDesktop.addBtn"));
        const auto panel = review->morePanel();
        QVERIFY(panel && !panel->isScrolling());
        const double top = panel->content()->y();
        m_run->ear->card->scrollEH(-9);
        m_run->ui.frames(40);
        QCOMPARE(panel->content()->y(), top);
        QVERIFY(!m_run->ui.isShown("morePanel.maskMc"));
    }
};

QTEST_MAIN(tst_TypingTemplatesDesktop)
#include "tst_TypingTemplatesDesktop.moc"
