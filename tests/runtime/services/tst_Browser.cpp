/*
 * Checks which addresses a browser agrees to open and what page it builds for a form post. The
 * recording browser keeps opened addresses in a list, and the tests judge it by that list and by
 * the returned flag. For a post, the list holds the address of a local page, which the test reads
 * back from the temporary storage folder, so the scope must live until the page has been read.
 */
#include "runtime/services/RecordingBrowser.h"
#include "runtime/services/StorageScope.h"

#include <QtTest>

class TestBrowser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnlyWebAddresses_data();
    void opensOnlyWebAddresses();
    void postGoesThroughAnEscapedLocalPage();
};

void TestBrowser::opensOnlyWebAddresses_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https store page") << "https://apps.example.com/app/id1?x=1" << true;
    QTest::newRow("http site") << "http://127.0.0.1:8787/User/Join.aspx" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("custom scheme") << "market://details?id=x" << false;
    QTest::newRow("relative") << "User/Join.aspx" << false;
    QTest::newRow("empty") << "" << false;
}

void TestBrowser::opensOnlyWebAddresses() {
    QFETCH(QString, url);
    QFETCH(bool, opened);
    rt::RecordingBrowser browser;
    QCOMPARE(browser.openUrl(url), opened);
    // A refused address must leave no entry. This is read before openPost, which records an entry
    // of its own.
    QCOMPARE(browser.opened().size(), opened ? 1 : 0);
    QCOMPARE(browser.openPost(url, {{"a", "b"}}), opened);
}

void TestBrowser::postGoesThroughAnEscapedLocalPage() {
    zeltest::StorageScope storage;
    rt::RecordingBrowser browser;
    const rt::HttpForm::Variables vars = {{"MemIdx", "12"}, {"Nick\"><script>", "</form><script>alert('x')</script>&amp;"}};
    QVERIFY(browser.openPost("https://site.example/My/Page.aspx?k=\"1\"", vars));
    QCOMPARE(browser.opened().size(), 1);
    const QUrl page = browser.opened().first();
    QVERIFY(page.isLocalFile());
    QVERIFY(rt::StorageFolder::contains(page.toLocalFile()));
    QFile file(page.toLocalFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains("method=\"post\""));
    // Two encodings meet here: quotes in the address turn into %22, while names and values get
    // HTML entities.
    QVERIFY(html.contains("action=\"https://site.example/My/Page.aspx?k=%221%22\""));
    QVERIFY(html.contains("name=\"MemIdx\" value=\"12\""));
    QVERIFY(html.contains("name=\"Nick&quot;&gt;&lt;script&gt;\""));
    // The value already contains "&amp;", so its ampersand is escaped once more to "&amp;amp;" and
    // the form sends the text unchanged.
    QVERIFY(html.contains("value=\"&lt;/form&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;amp;\""));
    QCOMPARE(html.count("<script"), 0);
    QCOMPARE(html.count("<form"), 1);

    // With launching made to fail, even an address that passes the check must return false.
    browser.setLaunchFails(true);
    QVERIFY(!browser.openUrl("https://site.example/"));
}

QTEST_MAIN(TestBrowser)
#include "tst_Browser.moc"
