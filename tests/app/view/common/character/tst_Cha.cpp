/*
 * Runs the avatar figure against a make-believe shop and picture service, with time moved by hand.
 * A case builds an AvatarRun first, because that installs the storage root, the catalogue and the
 * downloader which the figures and loaders then use. It fills the catalogue, gives a figure an
 * emblem text or the owned list, and calls settle() so that downloads can finish. The result is
 * read back as short id texts through layer() and idsOf(), while the run's request log tells which
 * pictures were asked for and in what order.
 */
#include "app/model/ShopProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/character/Cha.h"
#include "app/view/common/character/ItemImageLoader.h"
#include "app/view/common/character/TestCha.h"
#include "mvc/Facade.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/services/HttpClientFileDownloader.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/StorageFolder.h"
#include "support/ManualClockScope.h"
#include "support/TempStorage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>

using namespace zel;

namespace {

// The item pictures share one 300 x 400 frame; each test picture is one colour.
QByteArray png(QColor colour, int w = 300, int h = 400) {
    // The picture is encoded in memory, so the same bytes can serve as a reply body and as a file
    // on the device.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A catalogue item; its images are "/Upload/Emblem/<idx>_<B equip|C back>.png" unless emptied.
ShopItemPtr item(const QString& cate, const QString& idx, const QString& join, const QString& sex, int depth,
                 bool withBack = false) {
    // Filling the record through setData() instead of field by field lets it work out what
    // AvatarRun::add() reads later: the file names on the device and the server path of the back
    // image. Without withBack, Img3 is empty and the item has no back image.
    auto it = ShopItemData::create();
    it->setData(korvane7::JsonReader(QJsonObject{
        {"EmblemInfoIdx", idx},
        {"EmblemCateIdx", cate},
        {"EmblemJoinIdx", join},
        {"Sex", sex},
        {"Depth", QString::number(depth)},
        {"Img", QStringLiteral("/Upload/Emblem/%1_A.png").arg(idx)},
        {"Img2", QStringLiteral("/Upload/Emblem/%1_B.png").arg(idx)},
        {"Img3", withBack ? QStringLiteral("/Upload/Emblem/%1_C.png").arg(idx) : QString()},
    }));
    return it;
}

// An owned record made here carries a category, an id and the worn flag but no picture paths, so a
// figure that draws it must take the pictures from the catalogue entry with the same pair.
ShopItemPtr owned(const QString& cate, const QString& idx, bool worn) {
    auto it = ShopItemData::create();
    it->cateIdx = cate;
    it->idx = idx;
    it->isEquip = worn;
    return it;
}

// One run: a shop catalogue, a storage folder, and a service that serves item pictures (or what a
// test puts in its place) through the real downloader on the manual clock.
class AvatarRun {
public:
    // The shared client and downloader are remembered in the initialisers, before the body
    // replaces them; saving them later would save this run's own. The clock and the storage folder
    // are declared first, so both exist when the body uses them.
    AvatarRun()
        : m_previousClient(rt::HttpClient::sharedInstance()), m_previousDownloader(rt::FileDownloader::sharedInstance()),
          transport(std::make_shared<rt::InProcessHttpTransport>()) {
        // The resets come before the shop is registered; a facade reset afterwards would drop the
        // proxy again.
        rt::StorageFolder::setRoot(storage.path());
        ZelCtrl::resetForTests();
        mvc::Facade::reset();
        shop = std::make_shared<ShopProxy>();
        mvc::Facade::instance().registerProxy(shop);
        transport->setFallback([this](const rt::HttpRequest& request) {
            // The key is the last part of the path up to its first dot: "/Upload/Emblem/60_B.png"
            // becomes "60_B".
            const QString name = QUrl(request.url).path().section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
            // The name is noted before the answer is chosen, so failed requests and retries count
            // too.
            fetched.append(name);
            // A reply in pages wins over a picture in served, which lets a test spoil one picture
            // that add() has already registered. A name found in neither gets a 404.
            const auto special = pages.constFind(name);
            if (special != pages.constEnd()) return *special;
            return served.contains(name) ? rt::HttpResponse::reply(200, served.value(name)) : rt::HttpResponse::reply(404, {});
        });
        rt::HttpClient::setInstance(transport);
        auto downloader = std::make_shared<rt::HttpClientFileDownloader>();
        // Ten milliseconds is one step of settle(), so a retry after a failed answer comes round
        // in simulated time without a long wait.
        downloader->setRetryDelayMs(10);
        rt::FileDownloader::setInstance(downloader);
        rt::SymbolLibrary::instance().loadAll();
    }
    // The service's fallback refers to this run by pointer, so the previous client and downloader
    // go back in place while the members still live. The facade is reset first, which lets go of
    // the shop registered for this run.
    ~AvatarRun() {
        mvc::Facade::reset();
        rt::FileDownloader::setInstance(m_previousDownloader);
        rt::HttpClient::setInstance(m_previousClient);
        rt::StorageFolder::setRoot({});
    }

    // Puts the item in the catalogue, its pictures on the device (or only on the service).
    ShopItemPtr add(const ShopItemPtr& it, QColor colour, bool onDevice = true) {
        // Both picture names are served even for an item without a back image and for one already
        // on the device. A test can therefore tell from fetched whether the figure really asked.
        shop->pushItem(it);
        const QByteArray bytes = png(colour);
        served.insert(it->idx + QStringLiteral("_B"), bytes);
        served.insert(it->idx + QStringLiteral("_C"), png(colour.darker()));
        if (onDevice) {
            write(it->equpFileName, bytes);
            // The back file is written just for items that name a back image on the server; its
            // darker colour sets it apart from the front.
            if (!it->serverEquipBackImg.isEmpty()) write(it->equipBackFileName, png(colour.darker()));
        }
        return it;
    }
    // Item file names contain a folder, as in "2/60.png", so the folder is made first. The helper
    // returns void because QVERIFY leaves by a plain return, which ends this helper and not the
    // test that called it.
    void write(const QString& relative, const QByteArray& bytes) {
        const QString path = storage.file(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Time moves in steps of 10 ms, 200 of them by default, so that a timer or request started in
    // one step can be answered in a later one.
    void settle(qint64 ms = 2000) {
        for (qint64 t = 0; t < ms; t += 10) clock->advance(10);
    }

    zeltest::ManualClockScope clock;
    zeltest::TempStorage storage;

private:
    // Owning pointers keep the previous services alive while this run's are installed, ready for
    // the destructor to put back.
    std::shared_ptr<rt::HttpClient> m_previousClient;
    std::shared_ptr<rt::FileDownloader> m_previousDownloader;

public:
    std::shared_ptr<rt::InProcessHttpTransport> transport;
    std::shared_ptr<ShopProxy> shop;
    // Picture bytes by file name without extension, such as "60_B"; the service answers them with
    // status 200.
    QHash<QString, QByteArray> served;
    // Complete replies under the same kind of key, for a status or body other than a good picture.
    QHash<QString, rt::HttpResponse> pages;
    // Requested names in the order they reached the service, repeats included.
    QStringList fetched;
};

// "idx" of every item whose image lies in the layer, bottom first; "-" marks a hidden one.
QString layer(const Cha& cha, const rt::ContainerPtr& target) {
    // Walks the children from the bottom up and finds the item whose image is that child. Children
    // that belong to no item add nothing, and an item without a picture matches no child, so an
    // empty text means that no item is drawn there.
    QStringList out;
    for (const rt::DisplayObjectPtr& child : target->children()) {
        for (int i = 0; i < cha.list().size(); ++i) {
            if (cha.imageOf(i) == child) out.append((child->visible() ? QString() : QStringLiteral("-")) + cha.list()[i]->idx);
        }
    }
    return out.join(QLatin1Char(','));
}

// Gives the same "category:id" form as the emblem texts, for example "1:12,2:60", in the order of
// the list.
QString idsOf(const QList<ShopItemPtr>& items) {
    QStringList out;
    for (const ShopItemPtr& it : items) out.append(it->cateIdx + QLatin1Char(':') + it->idx);
    return out.join(QLatin1Char(','));
}

} // namespace

// The avatar figure: which items it draws, in which layer and order, where and how large, and how it
// gets images that are missing or broken on the device.
class tst_Cha : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No item is pushed into the shop here, so the figure has to find its base without the
    // catalogue.
    void anEmptyEmblemTextDrawsTheDefaultCharacterWithItsBackImage() {
        AvatarRun run;
        // The default character is built in; its pictures come from the service like any item's.
        const ShopItemPtr builtIn = ShopItemData::create(ShopItemData::AUTO_SET_DEFAULT_CHA);
        // The built-in record asks for picture names of its own and not for "28_B" and "28_C", so
        // both are served by hand.
        run.served.insert(QStringLiteral("20180829135313_B_80668"), png(Qt::blue));
        run.served.insert(QStringLiteral("20180829135313_C_80668"), png(Qt::darkBlue));
        auto cha = std::make_shared<Cha>();
        cha->setYourEmblems(QString());
        QVERIFY(!cha->visible()); // hidden until its images are placed
        run.settle();

        QCOMPARE(idsOf(cha->list()), QStringLiteral("1:28"));
        QVERIFY(cha->list()[0]->isEquip);
        QCOMPARE(layer(*cha, cha->frontLayer()), QStringLiteral("28"));
        QCOMPARE(cha->chaSex(), QStringLiteral("1"));
        QCOMPARE(cha->backLayer()->numChildren(), 1);
        // Downloads are kept on the device under the category and id, the back image with "_back"
        // added.
        QVERIFY(QFile::exists(run.storage.file(builtIn->equpFileName)));
        QVERIFY(QFile::exists(run.storage.file(QStringLiteral("1/28_back.png"))));
        QVERIFY(cha->visible());
        // No size was passed, so the figure keeps its natural scale and is as wide as the 300
        // pixel frame that png() makes.
        QCOMPARE(cha->scaleX(), 1.0);
        QCOMPARE(cha->inner()->x(), 0.0);
        QCOMPARE(cha->width(), 300.0);
    }

    void layersFollowSlotSexAndDepth_data() {
        QTest::addColumn<QString>("emblems");
        QTest::addColumn<bool>("isBackBg");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("backBg");
        // Catalogue: bases 12 (sex 1) and 13 (sex 2); 40 a background (slot 11); 50 a cape (slot 4);
        // 60 a hat (sex 0, depth 30); 61 a dress (sex 2, depth 20); 62 a shirt (sex 1, depth 20). Pairs are
        // taken last first, and items of equal depth keep that order.
        QTest::newRow("base named, no default; unknown pair left out")
            << "3:40,1:12,9:9" << false << "3:40,1:12" << "12" << "" << "" << "";
        // The same text as the row before, with backgrounds switched on. Taken last first the
        // pairs give 12, 40; sorting by depth (0 before 10) turns that into 40, 12. Item 40 is in
        // the list both times but reaches a layer only here.
        QTest::newRow("background only on a figure with backgrounds")
            << "3:40,1:12" << true << "3:40,1:12" << "12" << "" << "" << "40";
        QTest::newRow("slot 4 goes between back and base") << "2:50,1:12" << false << "2:50,1:12" << "12" << "50" << "" << "";
        // Base 13 has sex 2, so dress 61 shows and shirt 62 does not. Both have depth 20 and keep
        // the reversed order of the text, 62 before 61; hat 60 with depth 30 ends on top.
        QTest::newRow("other sex hidden, sex 0 shown, higher depth on top")
            << "2:60,2:61,2:62,1:13" << false << "1:13,2:62,2:61,2:60" << "13" << "" << "61,60" << "";
        // Without a base in the text, character 28 is put in. Its sex is 1, so this time the shirt
        // shows and the dress is hidden.
        QTest::newRow("no base: the default character, by its own sex")
            << "2:61,2:62" << false << "1:28,2:62,2:61" << "28" << "" << "62" << "";
        // "1:12:3" has three parts and is dropped as a whole, not read as 1:12, so this row falls
        // back to the default character as well.
        QTest::newRow("malformed pairs are left out") << "1,:,1:12:3,,2:60" << false << "1:28,2:60" << "28" << "" << "60" << "";
    }
    void layersFollowSlotSexAndDepth() {
        QFETCH(QString, emblems);
        QFETCH(bool, isBackBg);
        AvatarRun run;
        run.add(item("1", "12", "1", "1", 10, true), Qt::blue);
        run.add(item("1", "13", "1", "2", 10, true), Qt::magenta);
        run.add(item("3", "40", "11", "0", 0), Qt::cyan);
        run.add(item("2", "50", "4", "0", 5), Qt::red);
        run.add(item("2", "60", "8", "0", 30), Qt::yellow);
        run.add(item("2", "61", "7", "2", 20), Qt::green);
        run.add(item("2", "62", "7", "1", 20), Qt::gray);
        // Rows without a base need the default character's picture, which add() does not supply
        // because that item is not in this catalogue.
        run.served.insert(QStringLiteral("20180829135313_B_80668"), png(Qt::black));

        auto cha = std::make_shared<Cha>(isBackBg);
        cha->setYourEmblems(emblems);
        run.settle();
        QVERIFY(cha->visible());
        QTEST(idsOf(cha->list()), "list");
        QTEST(layer(*cha, cha->frontLayer()), "front");
        QTEST(layer(*cha, cha->middleLayer()), "middle");
        QTEST(layer(*cha, cha->itemLayer()), "items");
        QTEST(layer(*cha, cha->backBgLayer()), "backBg");
        // Every image sits at the inner container's origin, unscaled; those left out of the layers are hidden.
        for (const auto& image : cha->stateImgList()) {
            QVERIFY(image);
            // An image sorted into a layer has that layer as its parent; one whose parent is still
            // the inner container was not given a place.
            if (image->parent() == cha->inner().get()) QVERIFY(!image->visible());
            QCOMPARE(image->x(), 0.0);
            QCOMPARE(image->scaleX(), 1.0);
            QVERIFY(image->smoothing());
        }
    }

    // The figure marks its items as worn. If it worked on the shop's own records, that mark would
    // show up wherever the catalogue is read.
    void theCatalogueCopiesAreDrawnNotTheCatalogue() {
        AvatarRun run;
        const ShopItemPtr hat = run.add(item("2", "60", "8", "0", 30), Qt::yellow);
        run.add(item("1", "12", "1", "1", 10), Qt::blue);
        auto cha = std::make_shared<Cha>();
        cha->setYourEmblems(QStringLiteral("2:60,1:12"));
        run.settle();
        // Index 1 is the hat: the base has depth 10 and the hat 30, so the hat comes second
        // although the text names it first.
        QVERIFY(cha->list()[1]->isEquip);
        QVERIFY(!run.shop->getFindYourItem("2", "60")->isEquip);
        QVERIFY(cha->list()[1] != hat);
    }

    void placementKeepsOrScalesTheFigure_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("scaleX");
        QTest::addColumn<double>("scaleY");
        // A width and height of 0 mean that the natural size stays.
        QTest::newRow("natural size at the origin") << 0.0 << 0.0 << 0.0 << 0.0 << 1.0 << 1.0;
        QTest::newRow("natural size, moved") << 30.0 << 40.0 << 0.0 << 0.0 << 1.0 << 1.0;
        // Each direction has its own scale, taken from the 300 x 400 frame: 225 / 300 = 0.75 and
        // 270 / 400 = 0.675.
        QTest::newRow("scaled apart") << 10.0 << 169.0 << 225.0 << 270.0 << 0.75 << 0.675;
        QTest::newRow("row size") << 370.0 << 0.0 << 60.0 << 72.0 << 0.2 << 0.18;
    }
    void placementKeepsOrScalesTheFigure() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, w);
        QFETCH(double, h);
        AvatarRun run;
        run.add(item("1", "12", "1", "1", 10, true), Qt::blue);
        auto cha = std::make_shared<Cha>();
        cha->setYourEmblems(QStringLiteral("1:12"), x, y, w, h);
        run.settle();
        // The position goes to the inner container and not to the figure itself. In the row
        // "scaled apart", x 10 at scale 0.75 therefore puts the left edge at 7.5.
        QCOMPARE(cha->inner()->x(), x);
        QCOMPARE(cha->inner()->y(), y);
        QTEST(cha->scaleX(), "scaleX");
        QTEST(cha->scaleY(), "scaleY");
        // The inner offset is scaled with the figure.
        QCOMPARE(cha->getBounds(nullptr).left(), x * cha->scaleX());
        // Rounded, because the width comes out of a scale and may miss the whole number by a tiny
        // fraction.
        if (w > 0) QCOMPARE(qRound(cha->width()), qRound(w));
    }

    void myEmblemsDrawTheWornOwnedItems() {
        AvatarRun run;
        run.add(item("1", "13", "1", "2", 10, true), Qt::magenta);
        run.add(item("2", "61", "7", "2", 20), Qt::green);
        run.add(item("2", "60", "8", "0", 30), Qt::yellow);
        auto shirt = owned("2", "61", true);
        // The depths given to owned records differ from those in the catalogue on purpose: they
        // decide the order of the member's list, while the figure is sorted by the catalogue's
        // depths.
        shirt->depth = 2;
        auto hat = owned("2", "60", false); // owned, not worn
        hat->depth = 1;
        auto gone = owned("9", "99", true); // worn, but the catalogue lacks it
        auto base = owned("1", "13", true);
        base->depth = 3;
        ZelCtrl::gi().myEmblemList = {shirt, hat, gone, base};

        auto cha = std::make_shared<Cha>();
        cha->setMyEmblems(5, 6);
        run.settle();
        // By owned depth the shirt (2) would come before the base (3). The figure has the base
        // first, since the catalogue gives them 20 and 10. The unworn hat and the item unknown to
        // the shop are left out.
        QCOMPARE(idsOf(cha->list()), QStringLiteral("1:13,2:61"));
        QCOMPARE(layer(*cha, cha->frontLayer()), QStringLiteral("13"));
        QCOMPARE(layer(*cha, cha->itemLayer()), QStringLiteral("61"));
        QCOMPARE(cha->chaItem(), QStringLiteral("13"));
        // The owned record has no back image, so this one comes from the catalogue item.
        QCOMPARE(cha->backLayer()->numChildren(), 1);
        // The member's own list is left sorted by its depth.
        QCOMPARE(idsOf(ZelCtrl::gi().myEmblemList), QStringLiteral("9:99,2:60,2:61,1:13"));
        QCOMPARE(cha->inner()->x(), 5.0);

        // Nothing worn: the default character alone.
        for (const ShopItemPtr& it : ZelCtrl::gi().myEmblemList) it->isEquip = false;
        auto plain = std::make_shared<Cha>();
        plain->setMyEmblems();
        // The list is complete when setMyEmblems() returns; only the pictures take time, so no
        // settle() is needed.
        QCOMPARE(idsOf(plain->list()), QStringLiteral("1:28"));
    }

    void missingImagesAreDownloadedThenDrawn() {
        AvatarRun run;
        run.add(item("1", "12", "1", "1", 10, true), Qt::blue, false);
        run.add(item("2", "60", "8", "0", 30), Qt::yellow, false);
        auto cha = std::make_shared<Cha>();
        cha->setYourEmblems(QStringLiteral("1:12,2:60"));
        QVERIFY(!cha->visible());
        run.settle();
        QVERIFY(cha->visible());
        // One after the other, last item first; the back image after placing.
        QCOMPARE(run.fetched, (QStringList{"60_B", "12_B", "12_C"}));
        QCOMPARE(layer(*cha, cha->itemLayer()), QStringLiteral("60"));
        QCOMPARE(cha->backLayer()->numChildren(), 1);
        // The stored file is what lets the second figure below do without the service.
        QVERIFY(QFile::exists(run.storage.file(QStringLiteral("2/60.png"))));

        // The next figure finds every file on the device.
        run.fetched.clear();
        auto again = std::make_shared<Cha>();
        again->setYourEmblems(QStringLiteral("1:12,2:60"));
        QVERIFY(again->visible()); // nothing to wait for
        QVERIFY(run.fetched.isEmpty());
    }

    void brokenOrUnobtainableImagesDrawNothingAndEnd_data() {
        QTest::addColumn<QByteArray>("onDevice");  // the hat's file before the figure loads
        QTest::addColumn<int>("status");           // what the service answers for it
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("broken file, good download") << QByteArray("not a picture") << 200 << png(Qt::yellow) << true;
        QTest::newRow("broken file, service has none") << QByteArray("not a picture") << 404 << QByteArray() << false;
        // Empty bytes in the first column mean that no file is written at all, so this row starts
        // with a missing picture. The service answers 200, yet the body is no image, so a good
        // status alone must not count as success.
        QTest::newRow("missing file, error page as picture") << QByteArray() << 200 << QByteArray("<html>") << false;
        // The first 60 bytes still hold the PNG signature and header, so the file begins like a
        // real picture and breaks off in what follows.
        QTest::newRow("truncated picture, service fails") << png(Qt::yellow).left(60) << 503 << QByteArray() << false;
    }
    void brokenOrUnobtainableImagesDrawNothingAndEnd() {
        QFETCH(QByteArray, onDevice);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drawn);
        AvatarRun run;
        run.add(item("1", "12", "1", "1", 10, true), Qt::blue);
        const ShopItemPtr hat = run.add(item("2", "60", "8", "0", 30), Qt::yellow, false);
        if (!onDevice.isEmpty()) run.write(hat->equpFileName, onDevice);
        // add() has already registered a good picture for the hat; this reply takes precedence
        // over it.
        run.pages.insert(QStringLiteral("60_B"), rt::HttpResponse::reply(status, body));

        auto cha = std::make_shared<Cha>();
        cha->setYourEmblems(QStringLiteral("1:12,2:60"));
        // A full minute leaves room for the downloader's retries in the rows where the service
        // fails.
        run.settle(60000);
        // The figure is drawn either way; the hat only when a picture was had.
        QVERIFY(cha->visible());
        QCOMPARE(layer(*cha, cha->frontLayer()), QStringLiteral("12"));
        // The hat is at index 1, since its depth 30 sorts it after the base with 10. Its image is
        // null when no picture was had, but its slot in the list stays, so indexes keep matching
        // the items.
        QCOMPARE(bool(cha->imageOf(1)), drawn);
        QCOMPARE(cha->stateImgList().size(), 2);
        // One download for this load, however it went (a failing service is retried within it).
        QVERIFY(run.fetched.count(QStringLiteral("60_B")) >= 1);
        // Another simulated minute must bring no new request and leave no timer behind; a figure
        // that kept trying would show up in either check.
        const qsizetype asked = run.fetched.count(QStringLiteral("60_B"));
        run.settle(60000);
        QCOMPARE(run.fetched.count(QStringLiteral("60_B")), asked);
        QCOMPARE(run.clock->pendingTimerCount(), 0);
    }

    void myRoomShowsTheWornAndPlacesAgainAfterAChange() {
        AvatarRun run;
        auto base = item("1", "12", "1", "1", 10, true);
        auto hat = item("2", "60", "8", "0", 30);
        auto cape = item("2", "50", "4", "0", 5);
        auto sky = item("3", "40", "11", "0", 0);
        for (const auto& [it, colour] : {std::pair{base, QColor(Qt::blue)}, {hat, QColor(Qt::yellow)},
                                         {cape, QColor(Qt::red)}, {sky, QColor(Qt::cyan)}})
            run.add(it->clone(), colour);
        // Set after the clones went into the catalogue, so the shop's copies stay unworn and the
        // figure can learn of the worn state only from the owned records.
        base->isEquip = true;
        sky->isEquip = true;
        ZelCtrl::gi().myEmblemList = {hat, base, cape, sky};

        auto room = std::make_shared<Cha>(true);
        room->setMyRoomEmblem(227, 148);
        run.settle();
        // The records themselves, every owned one, no default character.
        QCOMPARE(idsOf(room->list()), QStringLiteral("3:40,2:50,1:12,2:60"));
        QVERIFY(room->list()[3] == hat);
        QCOMPARE(layer(*room, room->backBgLayer()), QStringLiteral("40"));
        QCOMPARE(layer(*room, room->frontLayer()), QStringLiteral("12"));
        // The images of unworn items are loaded too, just hidden. With the list sorted by depth 0,
        // 5, 10, 30, index 3 is the hat and index 1 the cape.
        QVERIFY(!room->imageOf(3)->visible());
        QVERIFY(!room->imageOf(1)->visible());

        hat->isEquip = true;
        cape->isEquip = true;
        // The changed flags take effect only through this call. It works with images already
        // loaded, so the layers are right at once and no time has to pass.
        room->checkEquipState();
        QCOMPARE(layer(*room, room->itemLayer()), QStringLiteral("60"));
        QCOMPARE(layer(*room, room->middleLayer()), QStringLiteral("50"));

        // Passing true hides the image here: the hat was showing in the item layer just before.
        room->setVisibleEmblem(hat, true);
        QVERIFY(!room->imageOf(3)->visible());
        // Items are matched by object and not by category and id. Had the look-alike matched,
        // false would have brought the hat back.
        room->setVisibleEmblem(item("2", "60", "8", "0", 30), false); // a look-alike is not drawn here
        QVERIFY(!room->imageOf(3)->visible());

        // Nothing owned: nothing to draw, the figure stays hidden.
        ZelCtrl::gi().myEmblemList.clear();
        // setMyEmblems() falls back to the default character when nothing is worn; the room figure
        // does not.
        auto empty = std::make_shared<Cha>(true);
        empty->setMyRoomEmblem();
        run.settle();
        QVERIFY(!empty->visible());
        QVERIFY(empty->list().isEmpty());
    }

    void aFigureDisposedWhileLoadingDropsWhatArrives() {
        AvatarRun run;
        run.add(item("1", "12", "1", "1", 10, true), Qt::blue, false);
        run.add(item("2", "60", "8", "0", 30), Qt::yellow, false);
        auto parent = std::make_shared<rt::Sprite>();
        auto cha = std::make_shared<Cha>();
        parent->addChild(cha);
        cha->setYourEmblems(QStringLiteral("1:12,2:60"));
        // Both pictures are missing on the device, so the figure still waits for them when it is
        // disposed; the answers come during settle().
        run.clock->advance(1);
        cha->dispose();
        QCOMPARE(parent->numChildren(), 0);
        run.settle();
        QCOMPARE(cha->numChildren(), 0);
        QVERIFY(!cha->visible());
        // A figure dropped by everyone while its download runs is not touched by it.
        auto dropped = std::make_shared<Cha>();
        dropped->setYourEmblems(QStringLiteral("1:12,2:60"));
        dropped.reset();
        // Nothing is left to compare. The case holds if the answers arriving now do not reach the
        // destroyed figure.
        run.settle();
    }

    void withoutACatalogueTheFigureIsAPlaceholder() {
        AvatarRun run;
        // The run's constructor registers the shop, so it has to be taken out again before the
        // figure looks for it.
        mvc::Facade::instance().removeProxy(ShopProxy::NAME);
        auto cha = std::make_shared<Cha>();
        cha->setYourEmblems(QStringLiteral("1:12"), 10, 20, 60, 72);
        QVERIFY(cha->testCha());
        QVERIFY(cha->inner()->contains(cha->testCha().get()));
        // The placeholder needs no download: it is visible within the call and still follows the
        // requested position and size.
        QVERIFY(cha->visible());
        QCOMPARE(cha->inner()->x(), 10.0);
        QCOMPARE(qRound(cha->width()), 60);
        QVERIFY(run.fetched.isEmpty());
        cha->dispose();
        QCOMPARE(cha->numChildren(), 0);
    }

    void aLoaderReportsOncePerLoad() {
        AvatarRun run;
        int reports = 0;
        auto none = std::make_shared<ItemImageLoader>(QStringLiteral("1/5.png"), QString());
        // Listeners are attached before loadImg(), because the report can come from inside that
        // call, as it does here.
        none->addEventListener(ItemImageLoader::EVENT_GET_IMG, [&](rt::Event&) { ++reports; });
        none->loadImg();
        QCOMPARE(reports, 1); // no server path: at once, without picture
        QVERIFY(none->img.isNull());

        // A name that would leave the storage folder is never written nor read.
        auto outside = std::make_shared<ItemImageLoader>(QStringLiteral("../5.png"), QStringLiteral("/Upload/Emblem/5_B.png"));
        run.served.insert(QStringLiteral("5_B"), png(Qt::red));
        // The picture for this path is on the service, so the empty image and the empty request
        // log below come from the file name being refused, not from a missing picture. The report
        // is still due, so that a waiting figure can go on.
        outside->addEventListener(ItemImageLoader::EVENT_GET_IMG, [&](rt::Event&) { ++reports; });
        outside->loadImg();
        run.settle();
        QCOMPARE(reports, 2);
        QVERIFY(outside->img.isNull());
        QVERIFY(run.fetched.isEmpty());

        auto good = std::make_shared<ItemImageLoader>(QStringLiteral("2/5.png"), QStringLiteral("/Upload/Emblem/5_B.png"));
        good->addEventListener(ItemImageLoader::EVENT_GET_IMG, [&](rt::Event&) { ++reports; });
        good->loadImg();
        // The count is still 2 right after the call, which shows that the report follows the
        // download and is not sent early.
        QCOMPARE(reports, 2); // waits for the download
        run.settle();
        QCOMPARE(reports, 3);
        QCOMPARE(good->img.size(), QSize(300, 400));
    }
};

// The pictures are plain QImage data and the stage is not shown in a window, so an application
// object without GUI is enough.
QTEST_GUILESS_MAIN(tst_Cha)
#include "tst_Cha.moc"
