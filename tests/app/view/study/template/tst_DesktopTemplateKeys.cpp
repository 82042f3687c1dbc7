#include "app/consts/ComponentType.h"
#include "app/consts/DeckType.h"
#include "app/model/module/TfAsister.h"
#include "app/view/study/CardComponent.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/WordClassMini.h"
#include "app/view/study/template/ChoiceCard.h"
#include "app/view/study/template/MatchWord.h"
#include "app/view/study/template/MatchWordCardComp.h"
#include "app/view/study/template/TestChoice.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/study/template/Preview.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/TextField.h"
#include "support/NoteRecorder.h"
#include "CardHostRun.h"
#include "ChoiceCardRun.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateRun;

namespace {

enum class Ends { Right, Wrong, Star, Open };

const QList<QPair<QString, QString>> WORDS{
    {"apple", "사과"}, {"pear", "배"}, {"grape", "포도"}, {"lemon", "레몬"}, {"peach", "복숭아"}};
constexpr int KEY_0 = 48, PAD_0 = 96, KEY_1 = 49, PAD_1 = 97, ENTER = 13;

} // namespace

Q_DECLARE_METATYPE(Ends)

// The choice templates, the preview and the matching card on the desktop card face, through the card
// host on the desktop stage: their parts on the face and clear of the star and Enter, the numbers
// the keys go by, and the keys as the study screen forwards them: a table of template, keys and the
// answer the card ends with. In the
// keys, "R" is the number of the row or flip card holding the answer, "W" one that does not ("r" and
// "w" the same on the keypad), "0" / "pad0" the star key, "Enter", "type:word" its letters, "wait" a
// second passing, and any other number the key code as it stands. Every key is a physical one: the
// stage hears it (a key panel types from it) and the card on show is handed it as the study screen
// hands it on.
class tst_DesktopTemplateKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateRun> m_run;
    std::shared_ptr<CardTemplate> m_template;
    WordCardPtr m_card;
    bool m_dealtPinned = false;

    // A card asked by `type`, given the time its candidates take to show.
    bool deal(const QString& type, bool pinned = false) {
        m_run->words(WORDS);
        m_dealtPinned = pinned;
        m_card = m_run->card(DeckType::DECK1, QStringLiteral("apple"), QStringLiteral("사과"), pinned);
        ZelCtrl::gi().flow = std::make_shared<zeltest::FixedTypeFlow>(type);
        m_template = m_run->deal(m_card);
        m_run->run.advance(200); // the word choice's rows come 1600 ms after the card is built

        return m_template != nullptr;
    }

    // The key of the row or card holding (or, `right` false, not holding) the answer; 0 when none does.
    int rowKey(bool right, bool pad) const {
        if (auto match = std::dynamic_pointer_cast<MatchWord>(m_template)) {
            for (int i = 0; i < match->cards().size(); ++i)
                if (match->cards().at(i)->visible() && match->cards().at(i)->isCheckAnswer() == right)
                    return (pad ? PAD_1 : KEY_1) + i;
            return 0;
        }
        auto choice = std::dynamic_pointer_cast<ChoiceCard>(m_template);
        if (!choice || !choice->cModule()) return 0;
        const auto& module = *choice->cModule();
        const QString answer = module.isKorAnswer() ? m_card->eng : m_card->kor;
        for (int i = 0; i < 4; ++i) {
            const auto row = module.row(i);
            if (row && row->isFilled() && TfAsister::checkAnswer(answer, row->shownText()) == right)
                return (pad ? PAD_1 : KEY_1) + i;
        }
        return 0;
    }

    bool press(const QString& key) {
        int code = 0;
        if (key == QLatin1String("wait")) {
            m_run->run.advance(1000);
            return true;
        }
        if (key.startsWith(QLatin1String("type:"))) {
            for (const QChar letter : key.mid(5)) physical(rt::KeyCode::A + (letter.toLower().unicode() - u'a'), letter);
            return true;
        }
        if (key == QLatin1String("R") || key == QLatin1String("r")) code = rowKey(true, key == QLatin1String("r"));
        else if (key == QLatin1String("W") || key == QLatin1String("w")) code = rowKey(false, key == QLatin1String("w"));
        else if (key == QLatin1String("0")) code = KEY_0;
        else if (key == QLatin1String("pad0")) code = PAD_0;
        else if (key == QLatin1String("Enter")) code = ENTER;
        else code = key.toInt();
        if (!code) return false;
        physical(code);
        return true;
    }
    void physical(int code, const QString& text = {}) {
        m_run->ui.key(code, text);
        m_run->key(code);
    }

    Ends ending() const {
        if (m_run->ear->count(StudyView::EVENT_CHECK_ANSWER) == 0) return Ends::Open;
        if (m_card->isPin() && !m_card->isCorrect && !m_dealtPinned) return Ends::Star;
        return m_card->isCorrect && m_card->isRightMove ? Ends::Right : Ends::Wrong;
    }

private Q_SLOTS:
    void init() {
        m_run = std::make_unique<TemplateRun>(AppForm::desktop());
        ZelCtrl::gi().isTestChoicePopup = false;
    }
    void cleanup() {
        m_template.reset();
        m_run.reset();
        TemplateTable::resetForTests();
    }

    // Every part a learner reads or clicks lies on the card face, the rows and cards clear of the
    // star, Enter, the deck's mark and the count badge; each row and flip card carries its key's number.
    void partsLieOnTheFace_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("parts");
        const QStringList rows{"cModule.row0", "cModule.row1", "cModule.row2", "cModule.row3", "forgetBtn"};
        QTest::newRow("CHOICE_EK") << ComponentType::CHOICE_EK << "ChoiceWordEK" << (QStringList{"engTf", "dictionTf"} + rows);
        QTest::newRow("CHOICE_KE") << ComponentType::CHOICE_KE << "ChoiceWordKE" << (QStringList{"korTf"} + rows);
        QTest::newRow("LISTEN_CHOICE_WORD") << ComponentType::LISTEN_CHOICE_WORD << "ListenChoiceWord"
                                            << (QStringList{"soundBtn"} + rows);
        QTest::newRow("TEST_CHOICE_EK") << ComponentType::TEST_CHOICE_EK << "TestChoiceEK"
                                        << (QStringList{"engTf", "dictionTf", "timer"} + rows);
        QTest::newRow("TEST_CHOICE_KE") << ComponentType::TEST_CHOICE_KE << "TestChoiceKE" << (QStringList{"korTf", "timer"} + rows);
        QTest::newRow("PREVIEW") << ComponentType::PREVIEW << "Preview"
                                 << QStringList{"korTf", "wordClass", "knowBtn", "unKnownBtn", "forgetBtn"};
        QTest::newRow("MATCH_WORD") << ComponentType::MATCH_WORD << "MatchWord"
                                    << QStringList{"card0", "card1", "card2", "card3", "forgetBtn", "enterBtn"};
    }
    void partsLieOnTheFace() {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QStringList, parts);
        QVERIFY(deal(type));
        QVERIFY(!m_template->isMobile);
        const QRectF face(290, 100, 675, 800);
        const auto boundsOf = [this, &name](const QString& part) {
            auto found = m_run->ui.find(name + QLatin1Char('.') + part);
            return found ? found->getBounds(m_run->host.stagePtr().get()) : QRectF();
        };
        // What the rows and cards keep clear of: the star, Enter, the deck's mark and the count badge.
        QList<QRectF> buttons;
        for (const char* button : {"forgetBtn", "enterBtn"})
            if (m_run->ui.find(name + QLatin1Char('.') + QLatin1String(button))) buttons << boundsOf(QLatin1String(button));
        const auto stage = m_run->host.stagePtr().get();
        buttons << m_run->ear->card->deckIcon()->getBounds(stage);
        const auto remain = std::dynamic_pointer_cast<CardComponent>(m_template)->remain();
        QVERIFY(remain);
        buttons << remain->getBounds(stage);
        for (const QString& part : parts) {
            const QRectF bounds = boundsOf(part);
            QVERIFY2(!bounds.isEmpty(), qPrintable(part));
            QVERIFY2(face.contains(bounds), qPrintable(part));
            if (part.startsWith(QLatin1String("cModule")) || part.startsWith(QLatin1String("card")))
                for (const QRectF& button : std::as_const(buttons)) QVERIFY2(!bounds.intersects(button), qPrintable(part));
        }
        if (type == ComponentType::PREVIEW) return;
        for (int i = 0; i < 4; ++i) {
            const QString badge = type == ComponentType::MATCH_WORD ? QStringLiteral("card%1.numIcon.tf").arg(i)
                                                                    : QStringLiteral("cModule.row%1.numIcon.tf").arg(i);
            QVERIFY2(m_run->ui.isShown(name + QLatin1Char('.') + badge), qPrintable(badge));
            QCOMPARE(m_run->ui.text(name + QLatin1Char('.') + badge), QString::number(i + 1));
        }
    }

    // The listening card writes the word, once answered, in the middle of the face's upper band.
    void theListenedWordShowsOnTheFace() {
        QVERIFY(deal(ComponentType::LISTEN_CHOICE_WORD));
        QVERIFY(press(QStringLiteral("W")));
        QVERIFY(!m_run->ui.isShown(QStringLiteral("ListenChoiceWord.soundBtn")));
        QCOMPARE(m_run->ui.text(QStringLiteral("ListenChoiceWord.engTf")), QStringLiteral("apple"));
        const QRectF word = m_run->ui.find(QStringLiteral("ListenChoiceWord.engTf"))->getBounds(m_run->host.stagePtr().get());
        QVERIFY(qAbs(word.center().x() - (290 + 675 / 2.0)) < 1);
        QVERIFY(qAbs(word.center().y() - (166 + 250 / 2.0)) < 1);
    }

    // The preview types by itself on the desktop: no keys on the screen, the first letter beside
    // the word's blank; its know button only tells the learner, by the service's text, to type.
    void thePreviewTypesByItself() {
        ZelFacade::gi(); // the app's facade, which the recorder joins
        auto notes = zeltest::NoteRecorder::install({BaseView::POPUP_OPEN});
        QVERIFY(deal(ComponentType::PREVIEW));
        auto preview = std::dynamic_pointer_cast<Preview>(m_template);
        QVERIFY(preview && preview->isTyping());
        QVERIFY(!m_run->ui.isShown(QStringLiteral("Preview.keyPanel.$a")));
        QVERIFY(m_run->ui.isShown(QStringLiteral("Preview.firstHint")));
        QCOMPARE(m_run->ui.text(QStringLiteral("Preview.firstHint.tf")), QStringLiteral("a"));
        ZEL_UI(m_run->ui, tap(QStringLiteral("Preview.knowBtn")));
        QCOMPARE(notes->count(BaseView::POPUP_OPEN), 1);
        QCOMPARE(notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>()->popupMsg, PopupMsg::gi().getMsg(PopupMsg::PUSH_KNOW));
        QVERIFY(preview->isTyping());
        QVERIFY(press(QStringLiteral("type:apple")) && press(QStringLiteral("Enter")));
        m_run->soundEnds();
        m_run->run.advance(600);
        QCOMPARE(ending(), Ends::Right);
        QVERIFY(m_card->isKnow);
        mvc::Facade::instance().removeMediator(notes->getMediatorName());
    }

    // The card leaves before 800 ms: nothing types, nothing is left listening on the stage.
    void aPreviewLeftAtOnceStartsNoTyping() {
        m_run->words(WORDS);
        m_card = m_run->card(DeckType::DECKN, QStringLiteral("apple"), QStringLiteral("사과"));
        ZelCtrl::gi().flow = std::make_shared<zeltest::FixedTypeFlow>(ComponentType::PREVIEW);
        m_template = m_run->deal(m_card, false);
        QVERIFY(m_template);
        m_run->ear->card->dispose();
        m_run->run.advance(1000);
        QVERIFY(!std::static_pointer_cast<Preview>(m_template)->isTyping());
        QVERIFY(press(QStringLiteral("type:apple")) && press(QStringLiteral("Enter")));
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 0);
    }

    void keys_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("readyPanel");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<Ends>("ends");
        const QString ek = ComponentType::CHOICE_EK, ke = ComponentType::CHOICE_KE,
                      listen = ComponentType::LISTEN_CHOICE_WORD, testEk = ComponentType::TEST_CHOICE_EK,
                      testKe = ComponentType::TEST_CHOICE_KE, preview = ComponentType::PREVIEW,
                      match = ComponentType::MATCH_WORD;
        QTest::newRow("CHOICE_EK the answer's number") << ek << false << false << "R" << Ends::Right;
        QTest::newRow("CHOICE_EK the answer's number on the keypad") << ek << false << false << "r" << Ends::Right;
        QTest::newRow("CHOICE_EK another number") << ek << false << false << "W" << Ends::Wrong;
        QTest::newRow("CHOICE_EK 0 stars the card") << ek << false << false << "0" << Ends::Star;
        QTest::newRow("CHOICE_EK the first key decides") << ek << false << false << "W R 0" << Ends::Wrong;
        QTest::newRow("CHOICE_EK Enter and letters do nothing") << ek << false << false << "Enter 65 53" << Ends::Open;
        QTest::newRow("CHOICE_KE the answer's number") << ke << false << false << "R" << Ends::Right;
        QTest::newRow("CHOICE_KE another number on the keypad") << ke << false << false << "w" << Ends::Wrong;
        QTest::newRow("CHOICE_KE 0 on the keypad") << ke << false << false << "pad0" << Ends::Star;
        QTest::newRow("LISTEN_CHOICE_WORD the answer's number") << listen << false << false << "R" << Ends::Right;
        QTest::newRow("LISTEN_CHOICE_WORD another number") << listen << false << false << "W" << Ends::Wrong;
        QTest::newRow("LISTEN_CHOICE_WORD 0") << listen << false << false << "0" << Ends::Star;
        QTest::newRow("TEST_CHOICE_EK the answer's number") << testEk << false << false << "R" << Ends::Right;
        QTest::newRow("TEST_CHOICE_EK another number") << testEk << false << false << "w" << Ends::Wrong;
        QTest::newRow("TEST_CHOICE_EK 0") << testEk << false << false << "0" << Ends::Star;
        QTest::newRow("TEST_CHOICE_EK Enter passes the panel") << testEk << true << false << "Enter wait R" << Ends::Right;
        QTest::newRow("TEST_CHOICE_EK numbers wait for the pass") << testEk << true << false << "49 50 51 52" << Ends::Open;
        QTest::newRow("TEST_CHOICE_EK 0 on the panel") << testEk << true << false << "0" << Ends::Star;
        QTest::newRow("TEST_CHOICE_KE Enter, then the answer") << testKe << true << false << "Enter wait R" << Ends::Right;
        QTest::newRow("TEST_CHOICE_KE too late") << testKe << false << false << "wait wait wait R" << Ends::Wrong;
        QTest::newRow("CHOICE_EK 0 on a starred card") << ek << false << true << "0" << Ends::Open;
        QTest::newRow("CHOICE_KE a starred card's answer") << ke << false << true << "R" << Ends::Right;
        QTest::newRow("PREVIEW the word typed") << preview << false << false << "type:apple Enter" << Ends::Right;
        QTest::newRow("PREVIEW a letter missing") << preview << false << false << "type:aple Enter" << Ends::Wrong;
        QTest::newRow("PREVIEW Enter with nothing typed") << preview << false << false << "Enter" << Ends::Wrong;
        QTest::newRow("PREVIEW 0 while typing") << preview << false << false << "type:ap 0 type:ple Enter" << Ends::Star;
        QTest::newRow("PREVIEW 0 on a starred card") << preview << false << true << "0 type:apple Enter" << Ends::Right;
        QTest::newRow("MATCH_WORD the answer's card, Enter") << match << false << false << "R Enter" << Ends::Right;
        QTest::newRow("MATCH_WORD another card, Enter") << match << false << false << "w Enter" << Ends::Wrong;
        QTest::newRow("MATCH_WORD Enter with none turned") << match << false << false << "Enter" << Ends::Wrong;
        QTest::newRow("MATCH_WORD the last card turned counts") << match << false << false << "W r Enter" << Ends::Right;
        QTest::newRow("MATCH_WORD 0") << match << false << false << "R 0 Enter" << Ends::Star;
        QTest::newRow("MATCH_WORD 0 on a starred card") << match << false << true << "0 R Enter" << Ends::Right;
    }
    // Each row's keys on a fresh card, the sound's end and the result's wait: the card ends as the
    // table says; once it is answered, more keys change nothing and it is checked once.
    void keys() {
        QFETCH(QString, type);
        QFETCH(bool, readyPanel);
        QFETCH(bool, pinned);
        QFETCH(QString, keys);
        QFETCH(Ends, ends);
        ZelCtrl::gi().isTestChoicePopup = readyPanel;
        QVERIFY(deal(type, pinned));
        for (const QString& key : keys.split(QLatin1Char(' '))) QVERIFY2(press(key), qPrintable(key));
        m_run->soundEnds();
        m_run->run.advance(600);
        QCOMPARE(ending(), ends);
        if (ends == Ends::Open) return;
        for (const char* key : {"R", "W", "0", "Enter"}) press(QString::fromLatin1(key));
        m_run->soundEnds();
        m_run->run.advance(600);
        QCOMPARE(ending(), ends);
        QCOMPARE(m_run->ear->count(StudyView::EVENT_CHECK_ANSWER), 1);
    }
};

QTEST_MAIN(tst_DesktopTemplateKeys)
#include "tst_DesktopTemplateKeys.moc"
