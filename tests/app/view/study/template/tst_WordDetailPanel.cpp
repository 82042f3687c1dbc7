/*
 * Drives a real detail panel inside a test fixture and compares its text, positions and closing
 * notices with expected values. A test first deals a card and sets its fields, then calls open();
 * the panel receives no card as an argument, so that order matters. Parts of the panel are then
 * looked up by name path, and taps and drags go through the fixture's UI driver. The fixture's
 * catcher is both the panel's parent and the counter of the events it sends.
 */
#include "app/model/ZelCtrl.h"
#include "app/consts/StudyView.h"
#include "app/view/study/template/component/MorePanel.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"
#include "ReviewTemplateFixture.h"

#include <QtTest>

using namespace zel;
using zeltest::TemplateFixture;

namespace {
// Both values are in the parent's coordinates, so results compare only between parts that share a
// parent.
double bottomOf(const rt::DisplayObject& o) { return o.y() + o.height(); }
} // namespace

// The word detail panel: what it shows of the card and in which order, the remark only when there
// is one, line breaks from "^", scrolling only a tall content, and the one notice when it goes.
class tst_WordDetailPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<TemplateFixture> f;

    // The name has to be set because every lookup here starts with "morePanel.". The returned
    // pointer lets a test question the panel even after it has closed and left its parent.
    std::shared_ptr<MorePanel> open() {
        auto panel = std::make_shared<MorePanel>();
        panel->setName(QStringLiteral("morePanel"));
        f->catcher->addChild(panel);
        return panel;
    }
    std::shared_ptr<rt::TextField> field(const QString& name) { return f->ui.findAs<rt::TextField>("morePanel." + name); }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so event counts start afresh.
    void init() { f = std::make_unique<TemplateFixture>(); }
    void cleanup() { f.reset(); }

    void theWordStandsTopToBottom() {
        auto card = TemplateFixture::deal(QStringLiteral("take care of"), QStringLiteral("~을 돌보다, 책임지다"));
        card->exampleBlankFill = QStringLiteral("She will (take care of) the baby.^Every day.");
        card->exampleKor = QStringLiteral("그녀가 아기를 돌볼 것이다.^매일.");
        card->remark = QStringLiteral("look after^와 같은 뜻");
        open();
        const auto eng = field("engTf"), diction = field("dictionTf"), kor = field("korTf");
        const auto example = field("exampleEngTf"), translation = field("exampleKorTf"), remark = field("checkTf");
        const auto mark = f->ui.find("morePanel.wordClass"), line = f->ui.find("morePanel.line");
        const auto exampleIcon = f->ui.find("morePanel.exampleIcon"), checkIcon = f->ui.find("morePanel.checkIcon");
        QCOMPARE(eng->text(), QStringLiteral("take care of"));
        // Each expected place starts from the measured place of an earlier part, so the checks
        // hold whatever the text heights are. Here the field overlaps the one above by 5 px.
        QCOMPARE(diction->y(), bottomOf(*eng) - 5);
        QCOMPARE(mark->y(), bottomOf(*diction) + 16);
        QCOMPARE(kor->y(), mark->y() - 6);
        // The divider keeps 43 px under the mark, and under a meaning of several lines.
        QCOMPARE(kor->numLines(), 2);
        // The lower of the two bottoms decides: with the mark ending at 200 and the meaning at
        // 230, the line belongs at 273.
        QCOMPARE(line->y(), std::max(bottomOf(*mark), bottomOf(*kor)) + 43);
        QCOMPARE(exampleIcon->y(), line->y() + 45);
        QCOMPARE(example->y(), bottomOf(*exampleIcon) + 19);
        QCOMPARE(translation->y(), bottomOf(*example));
        QCOMPARE(checkIcon->y(), bottomOf(*translation) + 30);
        QCOMPARE(remark->y(), bottomOf(*checkIcon) + 10);
        // "^" are line breaks; the answer words keep their parentheses.
        QCOMPARE(example->text(), QStringLiteral("She will (take care of) the baby.\rEvery day."));
        QCOMPARE(translation->numLines(), 2);
        QCOMPARE(remark->text(), QStringLiteral("look after\r와 같은 뜻"));
        QVERIFY(f->ui.isShown("morePanel.checkIcon"));
        // Every field is as high as its text and 10 px.
        for (const auto& tf : {eng, diction, kor, example, translation, remark})
            QCOMPARE(tf->height(), tf->textHeight() + 10);
    }

    void aCardWithoutRemarkShowsNoRemarkIcon() {
        TemplateFixture::deal()->remark = QString();
        open();
        QVERIFY(!f->ui.isShown("morePanel.checkIcon"));
        QVERIFY(field("checkTf")->text().isEmpty());
    }

    void onlyATallContentScrollsAndItStartsHigher_data() {
        QTest::addColumn<int>("exampleLines");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("a short word") << 1 << false;
        QTest::newRow("a long example and remark") << 14 << true;
    }
    void onlyATallContentScrollsAndItStartsHigher() {
        QFETCH(int, exampleLines);
        QFETCH(bool, scrolls);
        auto card = TemplateFixture::deal();
        QStringList lines;
        for (int i = 0; i < exampleLines; ++i) lines << QStringLiteral("An (apple) a day keeps the doctor away.");
        // Fourteen entries give thirteen "^" breaks; a single entry gets none.
        card->exampleBlankFill = lines.join('^');
        card->exampleKor = QStringLiteral("하루 사과 한 개면 의사가 필요 없다.");
        card->remark = scrolls ? QStringLiteral("과일") : QString();
        auto panel = open();
        QCOMPARE(panel->isScrolling(), scrolls);
        QCOMPARE(panel->content()->y(), scrolls ? -MorePanel::SCROLL_LIFT : 0.0);
        // The short case ends here, as the rest needs a scroller.
        if (!scrolls) return;
        auto scroller = panel->scroller();
        QVERIFY(scroller->stickyTouch());
        QCOMPARE(scroller->viewportSize(), QSizeF(750, 1078));
        // Read after opening because a tall content already starts lifted; the drag is judged by
        // the change, not by an absolute place.
        const double before = scroller->content()->y();
        ZEL_UI(f->ui, drag("morePanel.scroller", 0, -400));
        f->advance(1000);
        QVERIFY(scroller->content()->y() < before - 100);
        // The close button stays where it is, above the scrolled content.
        ZEL_UI(f->ui, tap("morePanel.closeBtn"));
        QVERIFY(panel->isDisposed());
    }

    void goingSendsTheSwipeNoticeOnce() {
        TemplateFixture::deal();
        auto panel = open();
        ZEL_UI(f->ui, tap("morePanel.closeBtn"));
        // The tap has already closed the panel, so this second disposal must not send another
        // notice.
        panel->dispose();
        QCOMPARE(f->catcher->count(StudyView::EVENT_SWIPE_CARD_ON), 1);
        QVERIFY(!panel->parent());
    }
};

QTEST_MAIN(tst_WordDetailPanel)
#include "tst_WordDetailPanel.moc"
