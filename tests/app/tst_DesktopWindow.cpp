#include "app/ZelDesktopMain.h"

#include <QtTest>

using zel::ZelDesktopMain;

class tst_DesktopWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole 1280 x 960 stage, never stretched: its own size where it fits, else scaled down by
    // the tighter side, centred in the screen's available area.
    void fitsTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("window");
        QTest::newRow("full-hd screen") << QRect(0, 0, 1920, 1040) << QRect(320, 40, 1280, 960);
        QTest::newRow("exactly the stage") << QRect(0, 0, 1280, 960) << QRect(0, 0, 1280, 960);
        QTest::newRow("laptop, height binds") << QRect(0, 32, 1366, 736) << QRect(192, 32, 981, 736);
        QTest::newRow("tall narrow screen, width binds") << QRect(0, 0, 1000, 1400) << QRect(0, 325, 1000, 750);
        QTest::newRow("area off the origin") << QRect(100, 50, 1400, 1000) << QRect(160, 70, 1280, 960);
        QTest::newRow("nothing available") << QRect(0, 0, 0, 0) << QRect(0, 0, 1, 1);
    }
    void fitsTheScreen() {
        QFETCH(QRect, available);
        QTEST(ZelDesktopMain::fitWindow(available), "window");
    }
};

QTEST_GUILESS_MAIN(tst_DesktopWindow)
#include "tst_DesktopWindow.moc"
