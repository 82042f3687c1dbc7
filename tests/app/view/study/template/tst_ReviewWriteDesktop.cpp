#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/PointData.h"
#include "app/view/common/KeyPanel.h"
#include "app/view/study/template/ReviewDesktop.h"
#include "app/view/study/template/component/PreviewModule.h"
#include "app/view/study/template/component/ReviewWriteDesktop.h"
#include "runtime/display/KeyCode.h"
#include "ReviewTemplateFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

// The desktop review card's write mode, typed on the computer's keyboard: one or two right writes,
// what counts in a write, nothing typed between a try and the next, nothing left after the card.
class tst_ReviewWriteDesktop : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> f;
    std::shared_ptr<ReviewDesktop> m_review;
    std::shared_ptr<ReviewWriteDesktop> m_write;
    QStringList m_viewEvents;

    bool start(uint wrong, const QString& word = QStringLiteral("apple")) {
        auto card = TemplateFixture::deal(word, QStringLiteral("사과"), DeckType::DECK3);
        card->cntWrong = wrong;
        TemplateFixture::waveOf(2);
        m_review = f->show<ReviewDesktop>();
        m_write = m_review ? std::dynamic_pointer_cast<ReviewWriteDesktop>(m_review->writePractice()) : nullptr;
        if (!m_write) return false;
        for (const QString& name : {ReviewWrite::EVENT_CORRECT, Review::EVENT_DOUBLE_WRITE, ReviewWrite::EVENT_COMPLETE})
            m_write->addEventListener(name, [this, name](rt::Event&) { m_viewEvents << name; });
        f->advance(ReviewWrite::INPUT_DELAY_MS);
        return true;
    }
    // Letters as typed on the keyboard (a capital through Caps Lock, which holds for one letter);
    // anything else is not typed.
    void type(const QString& text) {
        for (const QChar ch : text) {
            if (!ch.isLetter()) continue;
            if (ch.isUpper()) f->ui.key(rt::KeyCode::CAPS_LOCK);
            f->ui.key(rt::KeyCode::A + (ch.toLower().unicode() - u'a'));
        }
    }
    QString typed() const { return m_write->module()->getUserInput(); }
    // A write confirmed by Enter, and the answer's showing over.
    void write(const QString& text) {
        type(text);
        f->ui.key(rt::KeyCode::ENTER);
        f->advance(WaveSounds::NO_SOUND_MS);
        f->advance(ReviewWrite::MISS_RESET_MS + 10);
    }
    int checks() const { return f->catcher->count(StudyView::EVENT_CHECK_ANSWER); }

private Q_SLOTS:
    void init() {
        f = std::make_unique<TemplateFixture>(QStringList{}, AppForm::desktop());
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
    }
    void cleanup() {
        m_write.reset();
        m_review.reset();
        m_viewEvents.clear();
        f.reset();
    }

    // The blanks start empty (no first letter given), the key panel shows no keys, and only the
    // physical keys type.
    void theWordIsTypedOnTheKeyboard() {
        QVERIFY(start(2));
        QCOMPARE(typed(), QString());
        QVERIFY(!f->ui.isShown("ReviewWriteDesktop.firstHint"));
        QVERIFY(m_write->keyPanel());
        QVERIFY(m_write->keyPanel()->keys().isEmpty());
        type("aple");
        f->ui.key(rt::KeyCode::BACKSPACE);
        f->ui.key(rt::KeyCode::BACKSPACE);
        type("ple");
        QCOMPARE(typed(), QStringLiteral("apple"));
    }

    void rightWritesEndThePractice_data() {
        QTest::addColumn<uint>("wrong");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QStringList>("events");
        const QString C = ReviewWrite::EVENT_CORRECT, D = Review::EVENT_DOUBLE_WRITE, E = ReviewWrite::EVENT_COMPLETE;
        QTest::newRow("missed twice: one write") << 2u << QStringList{"apple"} << QStringList{C, E};
        QTest::newRow("missed three times: one write") << 3u << QStringList{"apple"} << QStringList{C, E};
        QTest::newRow("missed four times: two writes") << 4u << QStringList{"apple", "apple"} << QStringList{C, C, D, E};
        QTest::newRow("a miss between starts the row again")
            << 5u << QStringList{"apple", "aplle", "apple", "apple"} << QStringList{C, C, C, D, E};
    }
    void rightWritesEndThePractice() {
        QFETCH(uint, wrong);
        QFETCH(QStringList, writes);
        QFETCH(QStringList, events);
        QVERIFY(start(wrong));
        for (const QString& text : writes) {
            QCOMPARE(checks(), 0);
            write(text);
        }
        f->advance(Review::WRITE_COMPLETE_DELAY_MS + 10);
        QCOMPARE(m_viewEvents, events);
        QStringList points;
        for (const QString& event : events)
            if (event != ReviewWrite::EVENT_COMPLETE)
                points << (event == Review::EVENT_DOUBLE_WRITE ? PointData::REVIEW_DOUBLE_TYPING : PointData::REVIEW_WRITE_CORRECT);
        QCOMPARE(f->catcher->points, points);
        QCOMPARE(checks(), 1);
        QCOMPARE(f->catcher->count(StudyView::EVENT_DECK_ICON_INIT), int(writes.count("aplle")));
    }

    // Letter case counts; commas, hyphens and spaces do not; Enter on empty blanks is a miss.
    void whatCountsInAWrite_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("as written") << "apple" << "apple" << true;
        QTest::newRow("a capital too many") << "apple" << "Apple" << false;
        QTest::newRow("a capital kept") << "Korea" << "Korea" << true;
        QTest::newRow("a capital missing") << "Korea" << "korea" << false;
        QTest::newRow("the hyphen left out") << "e-mail" << "email" << true;
        QTest::newRow("empty blanks") << "apple" << "" << false;
    }
    void whatCountsInAWrite() {
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QVERIFY(start(2, answer));
        type(typed);
        f->ui.key(rt::KeyCode::ENTER);
        QCOMPARE(m_viewEvents.contains(ReviewWrite::EVENT_CORRECT), right);
        QCOMPARE(f->catcher->count(StudyView::EVENT_DECK_ICON_INIT), right ? 0 : 1);
        QCOMPARE(f->catcher->count(StudyView::EVENT_DECK_ICON_UP), right ? 1 : 0);
    }

    // Between a confirmation and the next start-over the keys type nothing; after a miss the blanks
    // come back empty over the grey answer.
    void nothingIsTypedWhileATryShows() {
        QVERIFY(start(2));
        type("aplle");
        f->ui.key(rt::KeyCode::ENTER);
        type("xyz");
        f->ui.key(rt::KeyCode::ENTER);
        QCOMPARE(f->catcher->count(StudyView::EVENT_DECK_ICON_INIT), 1);
        f->advance(ReviewWrite::MISS_RESET_MS);
        QCOMPARE(typed(), QString());
        type("apple");
        QCOMPARE(typed(), QStringLiteral("apple"));
    }

    // The card goes within the miss's wait: no start-over later, and the keys reach nothing.
    void leavingAfterAMissLeavesNothingBehind() {
        QVERIFY(start(2));
        type("aplle");
        f->ui.key(rt::KeyCode::ENTER);
        f->advance(ReviewWrite::MISS_RESET_MS / 2);
        m_review->dispose();
        QVERIFY(m_write->isDisposed());
        f->advance(ReviewWrite::MISS_RESET_MS);
        type("apple");
        f->ui.key(rt::KeyCode::ENTER);
        f->advance(WaveSounds::NO_SOUND_MS);
        f->advance(1000);
        QCOMPARE(m_viewEvents, QStringList{});
        QCOMPARE(checks(), 0);
    }
};

QTEST_MAIN(tst_ReviewWriteDesktop)
#include "tst_ReviewWriteDesktop.moc"
