#include "runtime/services/ImageFile.h"
#include "runtime/services/StorageFolder.h"
#include "support/TempStorage.h"

#include <QtTest>

class TestImageFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { rt::StorageFolder::setRoot(m_temp.path()); }
    void cleanup() { rt::StorageFolder::setRoot(QString()); }
    void decodesByContent();
    void noPicture_data();
    void noPicture();
    void scalesSmoothly();

private:
    zeltest::TempStorage m_temp;
};

void TestImageFile::decodesByContent() {
    QImage source(4, 3, QImage::Format_ARGB32);
    source.fill(QColor(10, 200, 30, 255));
    source.setPixelColor(0, 0, QColor(255, 0, 0, 128));
    QDir().mkpath(m_temp.file("1"));
    // The service's extension says .jpg, the bytes are a PNG: the content decides.
    QVERIFY(source.save(m_temp.file("1/28.jpg"), "PNG"));
    const QImage image = rt::ImageFile::load("1/28.jpg");
    QCOMPARE(image.size(), QSize(4, 3));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.pixelColor(2, 2), QColor(10, 200, 30, 255));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 128);
}

void TestImageFile::noPicture_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "1/none.png";
    QTest::newRow("empty") << "1/empty.png";
    QTest::newRow("not a picture") << "1/text.png";
    QTest::newRow("cut short") << "1/half.png";
    QTest::newRow("outside") << "../outside.png";
    QTest::newRow("a folder") << "1";
    QTest::newRow("no name") << "";
}

void TestImageFile::noPicture() {
    QFETCH(QString, name);
    QDir().mkpath(m_temp.file("1"));
    QFile(m_temp.file("1/empty.png")).open(QIODevice::WriteOnly);
    QFile text(m_temp.file("1/text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("<html>404</html>");
    text.close();
    QImage big(64, 64, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    QFile half(m_temp.file("1/half.png"));
    QVERIFY(half.open(QIODevice::WriteOnly));
    half.write(png.left(png.size() / 3));
    half.close();
    QVERIFY(rt::ImageFile::load(name).isNull());
}

void TestImageFile::scalesSmoothly() {
    QImage checker(2, 1, QImage::Format_ARGB32_Premultiplied);
    checker.setPixelColor(0, 0, Qt::black);
    checker.setPixelColor(1, 0, Qt::white);
    const QImage wide = rt::ImageFile::scaledSmooth(checker, 8, 1);
    QCOMPARE(wide.size(), QSize(8, 1));
    // Smoothing blends the two pixels in between instead of repeating them.
    const int middle = qGray(wide.pixel(4, 0));
    QVERIFY2(middle > 20 && middle < 235, qPrintable(QString::number(middle)));
    QVERIFY(rt::ImageFile::scaledSmooth(QImage(), 8, 8).isNull());
    QVERIFY(rt::ImageFile::scaledSmooth(checker, 0, 8).isNull());
}

QTEST_MAIN(TestImageFile)
#include "tst_ImageFile.moc"
