/*
 * Exercises CommonSubMenu, a sheet of text choices, and the Row base class its entries share a
 * contract with. The layout test reads positions from a menu that stands on no stage, while the
 * tapping tests add one to the fixture's host and listen for COMPLETE, after which select() tells
 * what was chosen. The last two tests go below the sheet to Row itself: repeated disposal and the
 * lookup of parts by name.
 */
#include "app/view/common/CommonSubMenu.h"
#include "app/view/common/CommonSubMenuRow.h"
#include "app/view/common/Row.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "SharedViewFixture.h"

using namespace zel;
using zeltest::SharedViewFixture;

class TestActionSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new fixture for each test also drops the sheets that the tapping tests leave on the host
    // undisposed.
    void init() { f = std::make_unique<SharedViewFixture>(QStringList{}); }
    void cleanup() { f.reset(); }

    // Rows stack from the top, each but the first with a separator; the block ends 23 above the
    // cancel part and its background is as tall as the rows.
    void layout_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("three entries") << QStringList{"글 수정", "글 삭제", "이 게시글 신고하기"};
        QTest::newRow("one entry") << QStringList{"댓글 삭제"};
        QTest::newRow("no entry") << QStringList{};
    }
    void layout() {
        QFETCH(QStringList, entries);
        CommonSubMenu menu;
        menu.make(entries);
        QCOMPARE(menu.rows().size(), entries.size());
        // Running top edge of the next row, and after the loop the height of the whole block.
        // Three entries give 3 * 112 = 336, so the container must stand at bottomY - 359; no entry
        // leaves 0 and a container at bottomY - 23.
        double y = 0;
        for (int i = 0; i < menu.rows().size(); ++i) {
            const auto& row = menu.rows()[i];
            QCOMPARE(row->text(), entries[i]);
            QCOMPARE(row->y(), y);
            QCOMPARE(bool(row->topLine()), i > 0);
            // Bounds are taken in the row's own coordinates, so the same rectangle holds for each
            // separator however far down its row stands.
            if (i > 0) QCOMPARE(row->topLine()->getBounds(row.get()), QRectF(23.2, 0, 726.85 - 23.2, 1));
            y += 112;
        }
        const double bottomY = menu.getChildByName("bottomBg")->y();
        QCOMPARE(menu.rowContainer()->y(), bottomY - y - 23);
        if (!entries.isEmpty()) {
            const QRectF block = menu.rowContainer()->getBounds(&menu);
            QCOMPARE(block.bottom(), bottomY - 23);
            QCOMPARE(menu.rowContainer()->getChildByName("topBg")->height(), y);
        }
        QCOMPARE(menu.getChildAt(0)->name(), QString("dim")); // the dim lies under everything
    }

    // A row reports its own text; the cancel part and the dimmed area report "취소". The sheet stays
    // armed, so each tap reports again with the latest choice.
    void choosing() {
        auto menu = std::make_shared<CommonSubMenu>();
        menu->make({"댓글 수정", "취소", "이 댓글 신고하기"});
        f->host.addChild(menu);
        QStringList heard;
        // The lambda captures menu by reference, so the listener adds no owner that would keep the
        // sheet alive through itself.
        menu->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { heard << menu->select(); });
        menu->rows()[0]->setName("first");
        menu->rows()[1]->setName("second");
        menu->rows()[2]->setName("third");
        ZEL_UI(f->ui, tap("rowContainer.third"));
        ZEL_UI(f->ui, tap("rowContainer.first"));
        f->host.tap(375, 100); // the dimmed screen above the sheet
        ZEL_UI(f->ui, tap("CommonSubMenu.cancelBtn"));
        ZEL_UI(f->ui, tap("rowContainer.second"));
        // The second row's own text is also "취소", so the last three entries are the dimmed area,
        // the cancel button and that row, in tap order.
        QCOMPARE(heard, (QStringList{"이 댓글 신고하기", "댓글 수정", "취소", "취소", "취소"}));
    }

    void emptySheetOnlyCancels() {
        auto menu = std::make_shared<CommonSubMenu>();
        menu->make({});
        f->host.addChild(menu);
        int heard = 0;
        menu->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++heard; });
        f->host.tap(375, 1000);
        QCOMPARE(heard, 1);
        QCOMPARE(menu->select(), QString("취소"));
    }

    void disposeLeavesNothing() {
        auto menu = std::make_shared<CommonSubMenu>();
        menu->make({"글 수정"});
        f->host.addChild(menu);
        // Holding the row keeps it alive past the menu's disposal, so its lost parent can still be
        // checked.
        auto row = menu->rows()[0];
        menu->dispose();
        // A second dispose has to be harmless when the menu is already detached and empty.
        menu->dispose();
        QVERIFY(!menu->parent());
        QCOMPARE(menu->numChildren(), 0);
        QVERIFY(!row->parent());
        QCOMPARE(f->host.stage().numChildren(), 0);
    }

    void rowBase() {
        auto list = std::make_shared<rt::Sprite>();
        auto row = std::make_shared<Row>();
        row->addChild(std::make_shared<rt::Shape>());
        list->addChild(row);
        row->setData(QStringLiteral("anything"));
        row->dispose();
        row->dispose();
        QVERIFY(!row->parent());
        QCOMPARE(row->numChildren(), 0);
    }

    // A row on a symbol finds its parts by name and names a missing one.
    void rowOnASymbol() {
        struct EntryRow : Row {
            // Building on a symbol gives the row its named children, here the "tf" field that
            // setData fills.
            EntryRow() : Row(QStringLiteral("CommonSubMenuRow")) {}
            void setData(const std::any& record) override { part<rt::TextField>("tf")->setText(std::any_cast<QString>(record)); }
            // Wraps the failing lookup in a public call, so the exception check can reach it from
            // outside the struct.
            void missing() { part<rt::TextField>("nothing"); }
        };
        EntryRow row;
        row.setData(QStringLiteral("글 수정"));
        QCOMPARE(row.getChildAs<rt::TextField>("tf")->text(), QString("글 수정"));
        QVERIFY_THROWS_EXCEPTION(ViewPartError, row.missing());
        row.dispose();
        QCOMPARE(row.numChildren(), 0);
    }

private:
    std::unique_ptr<SharedViewFixture> f;
};

QTEST_MAIN(TestActionSheet)
#include "tst_ActionSheet.moc"
