#include "app/model/ZelCtrl.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "app/view/study/template/component/RowChoice.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>

using namespace zel;

// The choice block on a stage by itself: how it fills its rows, fits their texts to one size,
// takes one pick by a tap and marks the pick and the answer.
class tst_ChoiceModule : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<ChoiceModule> m_module;
    QList<RowChoice*> m_picks;

    std::shared_ptr<ChoiceModule> fill(QStringList list, bool englishRows = false) {
        m_module->settingModule(englishRows);
        m_module->setRows(list);
        return m_module;
    }
    static QString shown(const RowChoice& row) { return row.shownText().remove(QLatin1Char('\r')); }

private Q_SLOTS:
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        rt::SymbolLibrary::instance().loadAll();
        m_host = std::make_unique<rt::HeadlessStage>();
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_run->clock());
        auto card = WordCardData::create();
        card->eng = QStringLiteral("apple");
        card->kor = QStringLiteral("사과");
        ZelCtrl::gi().cardData = card;
        m_module = std::make_shared<ChoiceModule>();
        m_module->setY(606);
        m_host->addChild(m_module);
        m_picks.clear();
        m_module->addEventListener(rt::Event::SELECT, [this](rt::Event& e) {
            auto* custom = dynamic_cast<korvane7::CustomEvent*>(&e);
            const auto* row = custom ? std::any_cast<std::shared_ptr<RowChoice>>(&custom->data) : nullptr;
            m_picks << (row ? row->get() : nullptr);
        });
    }
    void cleanup() {
        m_module->dispose();
        m_module.reset();
        m_ui.reset();
        m_host.reset();
        m_run.reset();
    }

    // The list's first candidate goes to the last filled row; rows without one stay off.
    void fillsFromTheLastRowUp_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("rows"); // row0 .. row3, "" for a row left empty
        QTest::newRow("four") << QStringList{"k1", "k2", "k3", "k4"} << QStringList{"k4", "k3", "k2", "k1"};
        QTest::newRow("two") << QStringList{"x", "y"} << QStringList{"y", "x", "", ""};
        QTest::newRow("more than four") << QStringList{"a", "b", "c", "d", "e"} << QStringList{"d", "c", "b", "a"};
        QTest::newRow("none") << QStringList{} << QStringList{"", "", "", ""};
    }
    void fillsFromTheLastRowUp() {
        QFETCH(QStringList, list);
        QFETCH(QStringList, rows);
        const QString kept = list.join(ChoiceModule::LINK);
        const qsizetype left = std::max<qsizetype>(0, list.size() - 4);
        m_module->settingModule(false);
        m_module->setRows(list);
        QCOMPARE(list.size(), left); // taken out of the list as the rows are filled
        QCOMPARE(m_module->keptList(), kept);
        for (int i = 0; i < 4; ++i) {
            const auto row = m_module->row(i);
            QCOMPARE(row->isFilled(), !rows[i].isEmpty());
            if (!rows[i].isEmpty()) {
                QCOMPARE(shown(*row), rows[i]);
                QVERIFY2(m_ui->canTap(QStringLiteral("ChoiceModule.row%1").arg(i)), qPrintable(m_ui->error()));
            } else {
                QVERIFY(!m_ui->canTap(QStringLiteral("ChoiceModule.row%1").arg(i)));
            }
        }
    }

    void resetFillsTheSameRowsAgain() {
        fill({"k1", "k2", "k3", "k4"});
        QVERIFY2(m_ui->tap(QStringLiteral("ChoiceModule.row0")), qPrintable(m_ui->error()));
        m_module->reset();
        QVERIFY(m_module->row(0)->takesTaps());
        QCOMPARE(m_module->row(0)->mode(), RowChoice::DEFAULT);
        QCOMPARE(shown(*m_module->row(0)), QStringLiteral("k4"));
        QCOMPARE(shown(*m_module->row(3)), QStringLiteral("k1"));
    }

    // One candidate that needs the smallest size sets it for every row; a long one still fits.
    void oneFontSizeForAllRows_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("english");
        QTest::addColumn<double>("size");
        QTest::newRow("one line each keeps the drawn size") << QStringList{"사과", "배", "포도", "멜론"} << false << 40.0;
        QTest::newRow("three comma pieces shrink all") << QStringList{"사과", "배", "(과일) 사과, 능금, 사과나무의 열매", "멜론"} << false << 28.0;
        QTest::newRow("english words") << QStringList{"apple", "pear", "grape"} << true << 40.0;
        // Beyond the last step: smaller still, whatever it takes to stay inside the row (0: below 28).
        QTest::newRow("a long meaning that must fit")
            << QStringList{"사과", "어떤 일을 하기 위하여 미리 마음을 정하고 준비하는 것, 각오, 결심"} << false << 0.0;
    }
    void oneFontSizeForAllRows() {
        QFETCH(QStringList, list);
        QFETCH(bool, english);
        QFETCH(double, size);
        fill(list, english);
        const double shared = m_module->filledRows().first()->textSize();
        if (size > 0) QCOMPARE(shared, size);
        else QVERIFY(shared < 28);
        for (const auto& row : m_module->filledRows()) {
            QCOMPARE(row->textSize(), shared);
            QCOMPARE(row->tf()->defaultTextFormat().size.value_or(0), shared);
            // The text stays inside its field and the field inside the row.
            QVERIFY2(row->tf()->textWidth() <= row->tf()->width(), qPrintable(shown(*row)));
            QVERIFY2(row->tf()->height() <= row->bg()->height(), qPrintable(shown(*row)));
            QVERIFY(row->tf()->y() >= 0);
        }
    }

    // A tap picks the row, sends one "select" with it, and nothing more can be picked.
    void oneTapPicksAndTheRestAreOff() {
        fill({"k1", "k2", "k3", "k4"});
        QVERIFY2(m_ui->tap(QStringLiteral("ChoiceModule.row1")), qPrintable(m_ui->error()));
        QCOMPARE(m_picks.size(), 1);
        QCOMPARE(m_picks.first(), m_module->row(1).get());
        QCOMPARE(m_module->row(1)->mode(), RowChoice::SELECT);
        QCOMPARE(m_module->row(0)->mode(), RowChoice::DEFAULT);
        for (int i = 0; i < 4; ++i) QVERIFY(!m_module->row(i)->takesTaps());
        (void)m_ui->tap(QStringLiteral("ChoiceModule.row2"));
        QCOMPARE(m_picks.size(), 1);
        // A template may still move the pick (its keys guard themselves).
        m_module->selectProcess(m_module->row(2));
        QCOMPARE(m_picks.size(), 2);
        QCOMPARE(m_module->row(1)->mode(), RowChoice::DEFAULT);
        QCOMPARE(m_module->row(2)->mode(), RowChoice::SELECT);
    }

    // The pick "wrong", every row that reads as the answer "correct", unfilled rows untouched.
    void marksThePickAndTheAnswer_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("pick"); // -1: none
        QTest::addColumn<QStringList>("modes");
        const QString d = RowChoice::DEFAULT, s = RowChoice::SELECT, c = RowChoice::CORRECT, w = RowChoice::WRONG;
        QTest::newRow("wrong pick") << QStringList{"사과", "배", "포도", "멜론"} << 0 << QStringList{w, d, d, c};
        QTest::newRow("right pick") << QStringList{"배", "사과", "포도", "멜론"} << 2 << QStringList{d, d, c, d};
        QTest::newRow("no pick") << QStringList{"배", "사과", "포도", "멜론"} << -1 << QStringList{d, d, c, d};
        QTest::newRow("spelling aside") << QStringList{"사-과", "배", "사 과", "사과"} << 2 << QStringList{c, c, w, c};
        QTest::newRow("two rows") << QStringList{"사과", "배"} << 0 << QStringList{w, c, d, d};
    }
    void marksThePickAndTheAnswer() {
        QFETCH(QStringList, list);
        QFETCH(int, pick);
        QFETCH(QStringList, modes);
        fill(list);
        if (pick >= 0) QVERIFY2(m_ui->tap(QStringLiteral("ChoiceModule.row%1").arg(pick)), qPrintable(m_ui->error()));
        m_module->showAnswer();
        QStringList got;
        for (int i = 0; i < 4; ++i) got << m_module->row(i)->mode();
        QCOMPARE(got, modes);
        // The mode's colour and frame.
        for (int i = 0; i < 4; ++i) {
            const auto row = m_module->row(i);
            QCOMPARE(row->bg()->currentLabel(), row->mode());
            const quint32 colour = row->tf()->defaultTextFormat().color.value_or(0);
            QCOMPARE(colour, row->mode() == RowChoice::DEFAULT ? 0x333333u : (row->mode() == RowChoice::SELECT ? 0u : 0xFFFFFFu));
        }
    }

    // The number badges show only on the desktop platform.
    void numbersOnlyOnTheDesktop() {
        fill({"k1", "k2"});
        QVERIFY(!m_module->row(0)->numIcon()->visible());
        ZelCtrl::gi().applicationBaseType = korvane7::ApplicationBaseType::DESKTOP;
        fill({"k1", "k2"});
        QVERIFY(m_module->row(0)->numIcon()->visible());
        QCOMPARE(m_module->row(1)->numIcon()->tf()->text(), QStringLiteral("2"));
        QVERIFY(!m_module->row(2)->numIcon()->visible());
    }

    // Disposed twice without harm, and a tap after it reaches nothing.
    void disposeIsRepeatable() {
        fill({"k1", "k2"});
        m_module->dispose();
        m_module->dispose();
        QVERIFY(!m_ui->canTap(QStringLiteral("ChoiceModule.row0")));
        QVERIFY(m_picks.isEmpty());
    }
};

QTEST_MAIN(tst_ChoiceModule)
#include "tst_ChoiceModule.moc"
