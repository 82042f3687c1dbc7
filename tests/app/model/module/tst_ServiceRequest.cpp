#include "app/model/module/ServiceRequest.h"
#include "korvane7/net/DataStation.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "support/ManualClockScope.h"
#include "korvane7/net/DataSubway.h"

#include <QtTest>

using namespace zel;

namespace {

// An owner as a proxy or a view is one: shared-owned and Trackable.
class Owner : public rt::Trackable {
public:
    QStringList heard;
};

std::pair<QString, QString> pair(const QString& name, const QString& value) {
    return {name, value};
}

} // namespace

class TestServiceRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<zeltest::ManualClockScope>();
        m_transport = std::make_shared<rt::InProcessHttpTransport>();
        m_transport->setFallback([this](const rt::HttpRequest&) { return rt::HttpResponse::reply(200, m_reply); });
        rt::HttpClient::setInstance(m_transport);
        m_reply = R"({"Table":[{"Code":"7"}]})";
    }
    void cleanup() {
        rt::HttpClient::setInstance(nullptr);
        m_transport.reset();
        m_clock.reset();
    }

    // The variables in their order, the date last when asked for, the method.
    void variablesDateAndMethod() {
        ServiceRequest(QStringLiteral("http://svc/A.aspx")).set("MemIdx", 12).set("Cd", "C23").dated().sendUnowned();
        ServiceRequest(QStringLiteral("http://svc/B.aspx")).set("Grp", "1,2").post().sendUnowned();
        m_clock->clock().advance(10);
        QCOMPARE(m_transport->sent().size(), 2);
        // The request layer's own id follows the page's variables on the wire.
        const auto pageVariables = [](rt::HttpRequest request) {
            if (!request.variables.isEmpty() && request.variables.last().first == korvane7::DataSubway::REQUEST_ID)
                request.variables.removeLast();
            return request.variables;
        };
        const rt::HttpRequest& dated = m_transport->sent().at(0);
        QCOMPARE(dated.variables.last().first, korvane7::DataSubway::REQUEST_ID);
        const auto variables = pageVariables(dated);
        QCOMPARE(variables.size(), 3);
        QCOMPARE(variables.at(0), pair("MemIdx", "12"));
        QCOMPARE(variables.at(1), pair("Cd", "C23"));
        QCOMPARE(variables.at(2).first, QStringLiteral("dummy"));
        QCOMPARE(dated.method, rt::HttpRequest::Method::Get);
        const rt::HttpRequest& posted = m_transport->sent().at(1);
        QCOMPARE(pageVariables(posted), (QList<std::pair<QString, QString>>{pair("Grp", "1,2")}));
        QCOMPARE(posted.method, rt::HttpRequest::Method::Post);
    }

    // Kept: the request holds its owner, so a reply after the owner was let go still reaches it.
    // Dropped: the reply is read out of the slot and goes nowhere.
    void theReplyKeepsOrDropsItsOwner_data() {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept") << true;
        QTest::newRow("dropped when gone") << false;
    }
    void theReplyKeepsOrDropsItsOwner() {
        QFETCH(bool, kept);
        auto owner = std::make_shared<Owner>();
        std::weak_ptr<Owner> watch = owner;
        auto handled = std::make_shared<QStringList>();
        ServiceRequest(QStringLiteral("http://svc/C.aspx"))
            .dated()
            .send(*owner, kept ? ReplyOwner::Kept : ReplyOwner::DroppedWhenGone,
                  [handled](Owner& self, const ServiceReply& reply) {
                      self.heard << reply["Table"][0]["Code"].asText();
                      *handled << reply.text();
                  });
        owner.reset();
        QCOMPARE(watch.expired(), !kept);
        m_clock->clock().advance(10);
        QCOMPARE(handled->size(), kept ? 1 : 0);
        QVERIFY(watch.expired()); // the reply let it go
        QVERIFY(korvane7::DataStation::gi().getData().isEmpty());
    }

    // A reply that is no JSON reads as absent; its text stays readable.
    void aPlainTextReply() {
        m_reply = "2.1.0.3\r\n";
        auto owner = std::make_shared<Owner>();
        QString text;
        bool absent = false;
        ServiceRequest(QStringLiteral("http://svc/V.aspx")).send(*owner, ReplyOwner::DroppedWhenGone,
                                                                 [&](Owner&, const ServiceReply& reply) {
                                                                     text = reply.text().trimmed();
                                                                     absent = reply["Table"].isAbsent();
                                                                 });
        m_clock->clock().advance(10);
        QCOMPARE(text, QStringLiteral("2.1.0.3"));
        QVERIFY(absent);
    }

    // An owner nothing shares cannot be kept: nothing is sent.
    void anUnsharedOwnerSendsNothing() {
        Owner onTheStack;
        ServiceRequest(QStringLiteral("http://svc/D.aspx")).send(onTheStack, ReplyOwner::Kept, [](Owner&, const ServiceReply&) {});
        m_clock->clock().advance(10);
        QVERIFY(m_transport->sent().isEmpty());
    }

private:
    std::unique_ptr<zeltest::ManualClockScope> m_clock;
    std::shared_ptr<rt::InProcessHttpTransport> m_transport;
    QByteArray m_reply;
};

QTEST_GUILESS_MAIN(TestServiceRequest)
#include "tst_ServiceRequest.moc"
