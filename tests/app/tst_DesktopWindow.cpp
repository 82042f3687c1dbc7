#include "app/ZelDesktopMain.h"

#include <QtTest>

using zel::ZelDesktopMain;

class tst_DesktopWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fitsTheScreen_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<double>("titleBar");
        QTest::addColumn<QRect>("window");
        QTest::newRow("taller than the stage") << 1440 << 3.0 << QRect(0, 0, 750, 1334);
        QTest::newRow("exactly the stage") << 1334 << 0.0 << QRect(0, 0, 693, 1234);
        QTest::newRow("full-hd screen") << 1080 << 0.0 << QRect(0, 0, 550, 980);
        QTest::newRow("with a title bar share") << 1080 << 5.0 << QRect(0, 0, 522, 980);
        QTest::newRow("tiny screen") << 50 << 0.0 << QRect(0, 0, 1, 1);
        QTest::newRow("share not a number") << 1080 << qQNaN() << QRect(0, 0, 550, 980);
        QTest::newRow("share infinite") << 1080 << -qInf() << QRect(0, 0, 550, 980);
        QTest::newRow("share the whole bar") << 1080 << 100.0 << QRect(0, 0, 550, 980);
    }
    void fitsTheScreen() {
        QFETCH(int, screen);
        QFETCH(double, titleBar);
        QTEST(ZelDesktopMain::fitWindow(screen, titleBar), "window");
    }
};

QTEST_GUILESS_MAIN(tst_DesktopWindow)
#include "tst_DesktopWindow.moc"
