/*
 * Checks the lookup from popup code to message text, and the default button setting of PopupData.
 * Each row is split into pairs of code and text and stored through the PopupMsg singleton, which
 * init() resets before every row.
 */
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"

#include <QtTest>

using namespace zel;

class TestPopupMsg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { PopupMsg::resetForTests(); }
    void lookup_data();
    void lookup();
    void popupDataDefaultsToOneButton();
};

void TestPopupMsg::lookup_data() {
    // rows: the service's rows in reply order ("code=text;..."), fed last row first as at start-up
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // The loop stores y first and x second, and y must come back: the first text stored for a code
    // stays.
    QTest::newRow("later duplicate wins") << "A=x;A=y" << "A" << "y";
    QTest::newRow("single") << "LOG_OVERLAP=elsewhere" << "LOG_OVERLAP" << "elsewhere";
    QTest::newRow("missing code") << "A=x" << "B" << "";
    QTest::newRow("empty code") << "A=x" << "" << "";
    QTest::newRow("other letter case") << "A=x" << "a" << "";
    QTest::newRow("empty table") << "" << "A" << "";
    QTest::newRow("empty message row") << "A=;B=b" << "A" << "";
}

void TestPopupMsg::lookup() {
    QFETCH(QString, rows);
    QFETCH(QString, code);
    QFETCH(QString, message);
    const QStringList list = rows.split(';', Qt::SkipEmptyParts);
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const QStringList pair = list.at(i).split('=');
        PopupMsg::gi().setRow(pair.value(0), pair.value(1));
    }
    QCOMPARE(PopupMsg::gi().getMsg(code), message);
}

void TestPopupMsg::popupDataDefaultsToOneButton() {
    const PopupData one(PopupData::GO_MAIN, "text");
    QCOMPARE(one.afterCode, PopupData::GO_MAIN);
    QCOMPARE(one.popupMsg, QString("text"));
    QVERIFY(!one.isTwoBtn);
    QVERIFY(PopupData(PopupData::NONE, "", true).isTwoBtn);
    // Compares addresses: both calls to gi() must return the same object.
    QCOMPARE(&PopupMsg::gi(), &PopupMsg::gi());
}

QTEST_GUILESS_MAIN(TestPopupMsg)
#include "tst_PopupMsg.moc"
