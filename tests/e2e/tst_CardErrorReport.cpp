#include "MenuLoginFixture.h"

#include "app/model/ZelCtrl.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/common/SettingPanel.h"
#include "app/view/study/BugReport.h"
#include "app/view/study/RowReport.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/services/InProcessHttpTransport.h"

#include <QtTest>

using namespace zel;

namespace {
const QString TWENTY_THREE = QStringLiteral("가나다라마바사아자차카타파하가나다라마바사아자"); // 23 characters
const QString TWENTY_FOUR = TWENTY_THREE + QStringLiteral("차");
const QString ANSWER = QStringLiteral("고쳤습니다. 알려 주셔서 고맙습니다.");
const QString MARKUP = QStringLiteral("<b>굵게</b> & a|b");

struct Report {
    QString content; // "word index|text", as the app sends it
    QString answer;  // the service's answer (the row's title), empty while unanswered
    QString date;
};
} // namespace

// The card error report page, slid in from the settings panel opened on the main menu: the member's
// earlier reports as rows that open, and a new report with its checks, sent on the service's board.
class tst_CardErrorReport : public QObject {
    Q_OBJECT

    zeltest::MenuLoginFixture m_f;

    zeltest::UiDriver& ui() { return m_f.ui(); }
    std::shared_ptr<SettingPanel> panel() { return ui().findAs<SettingPanel>(QStringLiteral("SettingPanel")); }
    std::shared_ptr<BugReport> page() { return panel() ? panel()->bugReport() : nullptr; }
    int listRequests() const { return static_cast<int>(m_f.requestsTo(QStringLiteral("BoardCommList.aspx")).size()); }
    QStringList storedReports() {
        QStringList contents;
        const auto rows = m_f.app().service().store().select(
            QStringLiteral("SELECT content FROM board_posts WHERE board_idx = 4 AND member_idx = 1001 ORDER BY idx"));
        for (const auto& row : rows.value_or(standin::Store::Rows{})) contents << row.value(QStringLiteral("content")).toString();
        return contents;
    }

    // The demo member's earlier reports on the service's board are these (the first the newest);
    // another member's report stands among them, which the page never lists.
    void boardHolds(const QList<Report>& reports) {
        standin::Store& store = m_f.app().service().store();
        QVERIFY(store.exec(QStringLiteral("DELETE FROM board_posts WHERE board_idx = 4")));
        const QString insert = QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, title, content, reg_dt) VALUES (4, ?, ?, ?, ?)");
        QVERIFY(store.exec(insert, {1002, QString(), QStringLiteral("9|남의 신고"), QStringLiteral("2025-12-31 10:00:00")}));
        for (qsizetype i = reports.size() - 1; i >= 0; --i)
            QVERIFY(store.exec(insert, {1001, reports[i].answer, reports[i].content, reports[i].date}));
    }
    void openPanel() {
        QVERIFY2(m_f.logIn(QStringLiteral("demo"), QStringLiteral("demo1234")), qPrintable(m_f.ui().error()));
        ZEL_UI(ui(), tap(QStringLiteral("FrontMenu.settingBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("SettingPanel.closeBtn"), 2000));
    }
    void scrollToReport() {
        for (int i = 0; i < 6 && !ui().canTap(QStringLiteral("SettingPanel.settingList.bugReportMc")); ++i) {
            ZEL_UI(ui(), drag(QStringLiteral("SettingPanel.scroller"), 0, -300));
            ui().advance(1000);
        }
    }
    // The report entry tapped, the page slid in and its list loaded.
    void openPage() {
        openPanel();
        scrollToReport();
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.settingList.bugReportMc")));
        ZEL_UI(ui(), waitUntil([&] { return page() && page()->isArmed(); }, 3000, QStringLiteral("the page's list")));
        QCOMPARE(panel()->x(), -750.0);
    }
    void typeReport(const QString& text) {
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.reportTf")));
        ui().host().typeText(text);
    }
    QString popupText() { return ui().text(QStringLiteral("BugReport.CommonPopup.tf")); }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() { QVERIFY(m_f.init()); }
    void cleanup() { m_f.cleanup(); }

    // Summaries (the answered mark counted in, cut past 23 characters), the date, and rows that
    // open to the whole text and the answer, moving the rows below by what they grow.
    void earlierReportsOpenAndClose() {
        boardHolds({{QStringLiteral("512|뜻이 틀렸어요"), QString(), QStringLiteral("2026-01-04 10:00:00")},
                    {QStringLiteral("513|예문에 오타가 있어요"), ANSWER, QStringLiteral("2026-01-03 09:30:00")},
                    {QStringLiteral("0|") + TWENTY_THREE, QString(), QStringLiteral("2026-01-02 08:00:00")},
                    {QStringLiteral("0|") + TWENTY_FOUR, QString(), QStringLiteral("2026-01-02 07:00:00")},
                    {QStringLiteral("7|") + MARKUP, QString(), QStringLiteral("2026-01-01 12:00:00")}});
        openPanel();
        scrollToReport();
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.settingList.bugReportMc")));
        ZEL_UI(ui(), waitUntil([&] { return panel()->x() == -750.0; }, 1000, QStringLiteral("the page slid in")));
        QCOMPARE(listRequests(), 0); // the list comes a second after the page
        ZEL_UI(ui(), waitUntil([&] { return page()->isArmed(); }, 2000, QStringLiteral("the list")));
        const QUrlQuery asked = m_f.requestsTo(QStringLiteral("BoardCommList.aspx")).first();
        QCOMPARE(asked.queryItemValue(QStringLiteral("BoardConfigIdx")), QStringLiteral("4"));
        QCOMPARE(asked.queryItemValue(QStringLiteral("IsSelf")), QStringLiteral("1"));
        QCOMPARE(asked.queryItemValue(QStringLiteral("PageSize")), QStringLiteral("40"));

        const auto& rows = page()->rows();
        QCOMPARE(rows.size(), 5);
        QStringList titles;
        for (const auto& row : rows) titles << row->titleTf()->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("뜻이 틀렸어요"), QStringLiteral("[답변완료] 예문에 오타가 있어요"), TWENTY_THREE,
                                      TWENTY_FOUR.left(22) + QStringLiteral("..."), MARKUP}));
        QCOMPARE(ui().text(QStringLiteral("BugReport.report1.dateTf")), QStringLiteral("2026-01-03"));

        // Opening the answered report moves every row below it down by as much as it grew.
        const double below = rows[2]->y();
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.report1.clickBtn")));
        QVERIFY(rows[1]->isOpen());
        QCOMPARE(rows[1]->contentsTf()->text(), QStringLiteral("예문에 오타가 있어요\r\r =>\r") + ANSWER);
        QCOMPARE(std::dynamic_pointer_cast<rt::MovieClip>(rows[1]->getChildByName(QStringLiteral("iconMc")))->currentFrame(), 3);
        const double grown = rows[1]->rowHeight() - RowReport::CLOSED_HEIGHT;
        QVERIFY(grown > 0);
        QCOMPARE(rows[2]->y(), below + grown);
        QCOMPARE(rows[4]->y(), rows[3]->y() + RowReport::CLOSED_HEIGHT);
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.report1.openBg")));
        QVERIFY(!rows[1]->isOpen());
        QCOMPARE(rows[2]->y(), below);

        // A drag that ends on a row does not open it.
        ZEL_UI(ui(), drag(QStringLiteral("BugReport.report0.clickBtn"), 0, -60));
        QVERIFY(!rows[0]->isOpen());

        // Markup typed in a report is shown as typed, with the "|" inside the text kept.
        ui().advance(1000);
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.report4.clickBtn")));
        QVERIFY(rows[4]->isOpen());
        QCOMPARE(rows[4]->contentsTf()->text(), MARKUP);
    }

    // An empty report and one with a forbidden word are refused with the text kept; a report is the
    // card's word index (0 without a card), "|" and the text as typed; the thanks lead back.
    void sendingAReport() {
        boardHolds({});
        openPage();
        QVERIFY(!page()->scroller()); // nothing to scroll
        typeReport(QStringLiteral(" , -\r- ,"));
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.submitBtn")));
        QCOMPARE(popupText(), QStringLiteral("신고할 내용을 선택하거나 입력해 주세요."));
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.CommonPopup.okBtn")));
        ui().advance(100);
        QCOMPARE(panel()->x(), -750.0); // a refusal does not leave the page

        ui().findAs<rt::TextField>(QStringLiteral("BugReport.reportTf"))->setText(QString());
        typeReport(QStringLiteral("이 카드 씹"));
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.submitBtn")));
        QCOMPARE(popupText(), QStringLiteral("사용할 수 없는 단어가 포함되어 있습니다."));
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.CommonPopup.okBtn")));
        QCOMPARE(ui().text(QStringLiteral("BugReport.reportTf")), QStringLiteral("이 카드 씹"));
        QVERIFY(storedReports().isEmpty());

        ui().findAs<rt::TextField>(QStringLiteral("BugReport.reportTf"))->setText(QString());
        typeReport(QStringLiteral("뜻이 <이상>해요 & | 확인"));
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.submitBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("BugReport.CommonPopup.okBtn"), 3000));
        QCOMPARE(popupText(), QStringLiteral("신고가 접수되었습니다. 감사합니다."));
        QCOMPARE(storedReports(), (QStringList{QStringLiteral("0|뜻이 <이상>해요 & | 확인")}));
        QCOMPARE(ui().text(QStringLiteral("BugReport.reportTf")), QString());
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.CommonPopup.okBtn")));
        ZEL_UI(ui(), waitUntil([&] { return panel()->x() == 0.0; }, 2000, QStringLiteral("the panel back")));
        QVERIFY(!panel()->isReportInView());
        QCOMPARE(listRequests(), 1); // not reloaded after the report

        // A fresh page on the next tap; with a card on screen its word index leads the report.
        auto card = std::make_shared<WordCardData>();
        card->wIdx = 321;
        ZelCtrl::gi().cardData = card;
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.settingList.bugReportMc")));
        ZEL_UI(ui(), waitUntil([&] { return page()->isArmed() && panel()->x() == -750.0; }, 3000, QStringLiteral("the new page")));
        typeReport(QStringLiteral("발음이 달라요"));
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.submitBtn")));
        ZEL_UI(ui(), waitUntil([&] { return storedReports().size() == 2; }, 3000, QStringLiteral("the second report")));
        QCOMPARE(storedReports().last(), QStringLiteral("321|발음이 달라요"));
    }

    // Before the list has come the buttons do nothing; the page's cancel slides the panel back.
    void theButtonsWaitForTheList() {
        boardHolds({{QStringLiteral("1|소리가 안 나요"), QString(), QStringLiteral("2026-01-04 10:00:00")}});
        m_f.app().transport().transport()->delayNext(3000, 1, QStringLiteral("/Api/BoardCommList.aspx"));
        openPanel();
        scrollToReport();
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.settingList.bugReportMc")));
        ZEL_UI(ui(), waitUntil([&] { return panel()->x() == -750.0; }, 1000, QStringLiteral("the page slid in")));
        ui().advance(1500);
        typeReport(QStringLiteral("소리가 이상해요"));
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.submitBtn")));
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.cancelBtn")));
        ui().advance(100);
        QCOMPARE(panel()->x(), -750.0);
        QCOMPARE(m_f.requestsTo(QStringLiteral("BoardCommSave.aspx")).size(), 0);
        ZEL_UI(ui(), waitUntil([&] { return page()->isArmed(); }, 5000, QStringLiteral("the late list")));
        QCOMPARE(page()->rows().size(), 1);
        ZEL_UI(ui(), tap(QStringLiteral("BugReport.cancelBtn")));
        ZEL_UI(ui(), waitUntil([&] { return panel()->x() == 0.0; }, 2000, QStringLiteral("the panel back")));
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.closeBtn")));
        QVERIFY(!panel());
    }

    // A member barred from writing never reaches the page; a panel closed within the second after
    // the page was built never loads its list.
    void barredOrClosedEarly() {
        QVERIFY(m_f.app().service().store().exec(QStringLiteral("UPDATE members SET is_forbid = 1 WHERE idx = 1001")));
        openPanel();
        QVERIFY(ZelCtrl::gi().isBlockWrite);
        scrollToReport();
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.settingList.bugReportMc")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("CommonPopup.okBtn"), 1000));
        QCOMPARE(ui().text(QStringLiteral("CommonPopup.tf")), QStringLiteral("글쓰기가 제한된 회원입니다."));
        QVERIFY(!page());
        ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
        ui().advance(100);

        ZelCtrl::gi().isBlockWrite = false;
        ZEL_UI(ui(), tap(QStringLiteral("SettingPanel.settingList.bugReportMc")));
        QVERIFY(page());
        ui().advance(500);
        panel()->dispatchEvent(rt::Event::CLOSE, true); // the shell closes the panel
        QVERIFY(!panel());
        ui().advance(2000);
        QCOMPARE(listRequests(), 0);
    }
};

QTEST_MAIN(tst_CardErrorReport)
#include "tst_CardErrorReport.moc"
