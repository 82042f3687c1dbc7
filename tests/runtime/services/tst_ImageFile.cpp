/*
 * Checks that pictures are loaded by their content from the storage folder, that anything unusable
 * gives a null image, and that scaling blends pixels. Every test gets a fresh storage folder from
 * init(), writes its own files there and loads them by relative name.
 */
#include "runtime/services/ImageFile.h"
#include "runtime/services/StorageScope.h"

#include <QtTest>

class TestImageFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no row sees files from
    // another.
    void init() { m_storage = std::make_unique<zeltest::StorageScope>(); }
    void cleanup() { m_storage.reset(); }
    void decodesByContent();
    void noPicture_data();
    void noPicture();
    void scalesSmoothly();

private:
    std::unique_ptr<zeltest::StorageScope> m_storage;
};

void TestImageFile::decodesByContent() {
    QImage source(4, 3, QImage::Format_ARGB32);
    source.fill(QColor(10, 200, 30, 255));
    source.setPixelColor(0, 0, QColor(255, 0, 0, 128));
    // Saving an image does not create missing folders.
    QDir().mkpath(m_storage->file("1"));
    // The service's extension says .jpg, the bytes are a PNG: the content decides.
    QVERIFY(source.save(m_storage->file("1/28.jpg"), "PNG"));
    const QImage image = rt::ImageFile::load("1/28.jpg");
    QCOMPARE(image.size(), QSize(4, 3));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.pixelColor(2, 2), QColor(10, 200, 30, 255));
    // Only the alpha is compared for the half-transparent pixel, because premultiplying can round
    // its colours. The opaque pixel above must match exactly.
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
    QVERIFY(m_storage->write("1/empty.png", QByteArray()));
    QVERIFY(m_storage->write("1/text.png", "<html>404</html>"));
    QImage big(64, 64, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    // A third of the bytes still begins like a real PNG, so loading has to notice the missing rest
    // and not return a partial picture.
    QVERIFY(m_storage->write("1/half.png", png.left(png.size() / 3)));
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
    // A width of zero gives a null image, just as a null source does.
    QVERIFY(rt::ImageFile::scaledSmooth(checker, 0, 8).isNull());
}

QTEST_MAIN(TestImageFile)
#include "tst_ImageFile.moc"
