/*
 * Sends error reports through the shared AppLogSender and compares what reaches the log with what
 * reaches the service. Each data row gives three text parts and a member index; the test sets the
 * index on the shared ZelCtrl, starts a log capture, sends, then reads the last request the
 * in-process transport recorded. A fresh run scope surrounds each row, so requests from one row
 * cannot be mistaken for those of another.
 */
#include "app/consts/UrlList.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/AppLogSender.h"
#include "korvane7/net/DataSubway.h"
#include "korvane7/system/LogCapture.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "support/RunScope.h"

#include <QUrl>
#include <QtTest>

using zel::AppLogSender;

class tst_AppLogSender : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    std::shared_ptr<rt::InProcessHttpTransport> m_transport;

    // Looks only at the latest request, so at least one must have been sent. The marker tells a
    // variable that is absent from one sent empty.
    QString sent(const QString& name) const {
        for (const auto& [n, v] : m_transport->sent().last().variables) {
            if (n == name)
                return v;
        }
        return QStringLiteral("<none>");
    }

private Q_SLOTS:
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        m_transport = m_run->http();
        // Whatever address is asked gets an empty JSON object, so no row depends on a prepared
        // page.
        m_transport->setFallback([](const rt::HttpRequest&) { return rt::HttpResponse::reply(200, "{}"); });
    }
    void cleanup() {
        // Work still waiting on the clock runs while the scope exists; resetting first would take
        // the clock away.
        m_run->clock().runPending();
        m_run.reset();
    }

    void postsToTheErrorBoard_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<qint64>("memIdx");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("sentMemIdx");
        QTest::addColumn<QString>("logged");  // the content as the log shows it
        QTest::newRow("sound") << QStringList{"failLOADsound", "", ""} << qint64(41) << "failLOADsound" << "41"
                               << "failLOADsound";
        // Empty parts are skipped and the rest joined by two underscores: "a", "", "c" gives
        // "a__c", not "a____c".
        QTest::newRow("empty middle") << QStringList{"a", "", "c"} << qint64(41) << "a__c" << "41" << "a__c";
        // The session codes go to the service but never to the log.
        QTest::newRow("session") << QStringList{"APPCODEserver", "123456client654321", ""} << qint64(41)
                                 << "APPCODEserver__123456client654321" << "41" << "APPCODEserver__****";
        // Here the code starts inside the first part, so masking the second part alone would still
        // log 123456.
        QTest::newRow("session, code after the mark") << QStringList{"APPCODEserver123456", "client654321", ""}
                                                      << qint64(41) << "APPCODEserver123456__client654321" << "41"
                                                      << "APPCODEserver__****";
        // A member index of 0 is not sent as it is; 3196 goes in its place.
        QTest::newRow("after logout") << QStringList{"oopsDeckNull777M", "", ""} << qint64(0) << "oopsDeckNull777M"
                                      << "3196" << "oopsDeckNull777M";
    }
    void postsToTheErrorBoard() {
        QFETCH(QStringList, parts);
        QFETCH(qint64, memIdx);
        QFETCH(QString, content);
        QFETCH(QString, sentMemIdx);
        QFETCH(QString, logged);
        zel::ZelCtrl::gi().memIdx = memIdx;
        korvane7::LogCapture cap;
        AppLogSender::gi().sendError(parts[0], parts[1], parts[2]);
        QCOMPARE(cap.lines().mid(0, 5), (QStringList{"* * * * * * * * * * * * ", "", logged, "", "* * * * * * * * * * * * "}));
        // Searches every captured line, not just the five framed ones, and binds only the rows
        // whose content holds 654321.
        QVERIFY(cap.linesWith("654321").isEmpty() || !content.contains("654321"));
        // The clock is not moved before this, so the request must be recorded by the time
        // sendError returns.
        QCOMPARE(m_transport->sent().last().url, zel::UrlList::BOARD_WRITE);
        QCOMPARE(m_transport->sent().last().method, rt::HttpRequest::Method::Get);
        QCOMPARE(sent("Content"), content);
        QCOMPARE(sent("BoardConfigIdx"), QStringLiteral("7"));
        QCOMPARE(sent("SaveType"), QStringLiteral("I"));
        QCOMPARE(sent("MemIdx"), sentMemIdx);
        // Any value will do, but the variable has to be present.
        QVERIFY(sent("dummy") != QStringLiteral("<none>"));
    }
};

QTEST_GUILESS_MAIN(tst_AppLogSender)
#include "tst_AppLogSender.moc"
