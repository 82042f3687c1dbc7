#include "runtime/display/ImageCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using rt::ImageCache;

// One decoded copy of a picture for every figure that shows it, read again once its file changes,
// within a budget of bytes.
class TestImageCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ImageCache::instance().clear();
        ImageCache::instance().setBudgetBytes(ImageCache::DEFAULT_BUDGET_BYTES);
    }
    void cleanupTestCase() { init(); }

    void aPictureIsDecodedOncePerVersionOfItsFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("avatar.png");
        write(path, Qt::red, 8);
        auto& cache = ImageCache::instance();
        const QImage first = cache.load(path);
        QCOMPARE(first.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(first.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(cache.load(path).cacheKey(), first.cacheKey()); // the same pixels, not a second decode

        write(path, Qt::blue, 9); // a finished download rewrites the file
        QCOMPARE(cache.load(path).pixelColor(0, 0), QColor(Qt::blue));

        QVERIFY(cache.load(dir.filePath("missing.png")).isNull());
        write(dir.filePath("broken.png"), QByteArray("not a picture"));
        QVERIFY(cache.load(dir.filePath("broken.png")).isNull());
    }

    void theBudgetLetsTheOldestGo() {
        QTemporaryDir dir;
        auto& cache = ImageCache::instance();
        for (const char* name : {"a.png", "b.png", "c.png"}) write(dir.filePath(name), Qt::green, 16);
        cache.setBudgetBytes(2 * 16 * 16 * 4); // room for two
        const qint64 a = cache.load(dir.filePath("a.png")).cacheKey();
        const qint64 b = cache.load(dir.filePath("b.png")).cacheKey();
        cache.load(dir.filePath("a.png")); // used again: b is now the oldest
        cache.load(dir.filePath("c.png"));
        QCOMPARE(cache.size(), 2);
        QVERIFY(cache.usedBytes() <= cache.budgetBytes());
        QCOMPARE(cache.load(dir.filePath("a.png")).cacheKey(), a);
        QVERIFY(cache.load(dir.filePath("b.png")).cacheKey() != b);
    }

private:
    static void write(const QString& path, QColor colour, int side) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(path, "PNG"));
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

QTEST_MAIN(TestImageCache)
#include "tst_ImageCache.moc"
