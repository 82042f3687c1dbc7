#include "app/AppForm.h"
#include "app/model/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/PopupLevelUp.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "SharedViewFixture.h"

using namespace zel;

class TestLevelUpPopup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f = std::make_unique<zeltest::SharedViewFixture>(QStringList{BaseView::PRESS_REMOVE_EVENT, BaseView::PRESS_ADD_EVENT}); }
    void cleanup() {
        f.reset();
        ZelCtrl::gi().setForm(AppForm::phone());
    }

    // One row at y 919 centred on the stage, neighbours overlapping by 17, each on the step's frame.
    void stoneRow_data() {
        QTest::addColumn<uint>("stones");
        QTest::addColumn<uint>("step");
        QTest::newRow("no stones") << 0u << 3u;
        QTest::newRow("one stone") << 1u << 1u;
        QTest::newRow("five stones") << 5u << 20u;
    }
    void stoneRow() {
        QFETCH(uint, stones);
        QFETCH(uint, step);
        PopupLevelUp popup;
        popup.setData(stones, 7, step);
        QCOMPARE(popup.stones().size(), int(stones));
        double x = 0;
        for (const auto& stone : popup.stones()) {
            QCOMPARE(stone->x(), x);
            QCOMPARE(stone->currentFrame(), int(step));
            x += stone->width() - 17;
        }
        const auto& row = popup.stoneRow();
        QCOMPARE(row->y(), 919.0);
        QCOMPARE(row->x(), 375 - row->width() / 2);
        QCOMPARE(popup.getChildAs<rt::TextField>("lvTf")->text(), QString("Level 7"));
        QCOMPARE(popup.getChildAs<rt::MovieClip>("levelNameMc")->currentFrame(), int(step));
    }

    // On the desktop the row stands right of the level-name picture, filled to five (the extra ones
    // faint), the pair centred on the card and inside it, however many stones there are.
    void desktopRow_data() {
        QTest::addColumn<uint>("stones");
        QTest::newRow("none") << 0u;
        QTest::newRow("three") << 3u;
        QTest::newRow("nine") << 9u;
    }
    void desktopRow() {
        QFETCH(uint, stones);
        ZelCtrl::gi().setForm(AppForm::desktop());
        PopupLevelUp popup;
        popup.setData(stones, 7, 3);
        QCOMPARE(popup.stones().size(), int(std::max(stones, 5u)));
        for (int i = 0; i < popup.stones().size(); ++i)
            QCOMPARE(popup.stones()[i]->alpha(), uint(i) < stones ? 1.0 : PopupLevelUp::DESKTOP_EXTRA_ALPHA);
        const QRectF card = popup.getChildByName("card")->getBounds(&popup);
        const QRectF picture = popup.getChildByName("levelNameMc")->getBounds(&popup);
        const QRectF row = popup.stoneRow()->getBounds(&popup);
        QCOMPARE(row.left(), picture.right());
        QVERIFY(picture.left() >= card.left() + PopupLevelUp::DESKTOP_CARD_MARGIN - 0.5);
        QVERIFY(row.right() <= card.right() - PopupLevelUp::DESKTOP_CARD_MARGIN + 0.5);
        QVERIFY(std::abs((picture.left() - card.left()) - (card.right() - row.right())) < 0.5);
        QCOMPARE(popup.getChildAs<rt::TextField>("lvTf")->text(), QString("/  Level 7"));
    }

    // Open: the shell's keys off and the jingle on. Disposed: keys back (all keys), jingle stopped;
    // a second dispose changes nothing.
    void keysAndSound() {
        auto popup = std::make_shared<PopupLevelUp>();
        QCOMPARE(f->notes->names, QStringList{BaseView::PRESS_REMOVE_EVENT});
        f->advance(1);
        QCOMPARE(f->playsOf("levelup").size(), 1);
        QCOMPARE(f->sound->activeVoices(), 1);
        f->host.addChild(popup);
        popup->dispose();
        popup->dispose();
        QCOMPARE(f->notes->names, (QStringList{BaseView::PRESS_REMOVE_EVENT, BaseView::PRESS_ADD_EVENT}));
        QCOMPARE(std::any_cast<bool>(f->notes->last(BaseView::PRESS_ADD_EVENT).getBody()), true);
        QCOMPARE(f->sound->activeVoices(), 0);
        QVERIFY(!popup->parent());
        QCOMPARE(popup->numChildren(), 0);
    }

    // OK and Enter report "complete" 10 ms later; the popup does not guard against a second report,
    // its owner does. Other keys do nothing, and Enter stops the key listening.
    void closing_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("completes");
        QTest::newRow("OK") << "ok" << 1;
        QTest::newRow("OK twice within 10 ms") << "ok ok" << 2;
        QTest::newRow("OK then Enter") << "ok enter" << 2;
        QTest::newRow("Enter") << "enter" << 1;
        QTest::newRow("Enter twice") << "enter enter" << 1;
        QTest::newRow("other keys") << "space escape" << 0;
    }
    void closing() {
        QFETCH(QString, script);
        QFETCH(int, completes);
        auto popup = std::make_shared<PopupLevelUp>();
        popup->setData(2, 3, 1);
        f->host.addChild(popup);
        int heard = 0;
        popup->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++heard; });
        for (const QString& step : script.split(' ')) {
            if (step == "ok") ZEL_UI(f->ui, tap("PopupLevelUp.btnOk"));
            else if (step == "enter") f->ui.key(13);
            else if (step == "space") f->ui.key(32);
            else if (step == "escape") f->ui.key(27);
        }
        f->advance(9);
        QCOMPARE(heard, 0);
        f->advance(1);
        QCOMPARE(heard, completes);
    }

    // A report still pending when the owner disposes the popup never comes.
    void noCompleteAfterDispose() {
        auto popup = std::make_shared<PopupLevelUp>();
        f->host.addChild(popup);
        int heard = 0;
        popup->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++heard; });
        f->ui.key(13);
        popup->dispose();
        f->advance(50);
        QCOMPARE(heard, 0);
    }

    void stoneShowsItsStep() {
        LevelStone stone;
        QCOMPARE(stone.currentFrame(), 1);
        stone.setStep(12);
        QCOMPARE(stone.currentFrame(), 12);
        stone.setStep(0);
        QCOMPARE(stone.currentFrame(), 1);
        stone.setStep(999); // past the steps drawn: the last one
        QCOMPARE(stone.currentFrame(), stone.totalFrames());
        stone.dispose();
        stone.dispose();
    }

private:
    std::unique_ptr<zeltest::SharedViewFixture> f;
};

QTEST_MAIN(TestLevelUpPopup)
#include "tst_LevelUpPopup.moc"
