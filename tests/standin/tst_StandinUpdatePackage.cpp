#include "StandinFixture.h"
#include "standin/UpdatePackagePage.h"

#include <QCryptographicHash>
#include <QtTest>

using standintest::Fixture;

namespace {
const QString PAGE = QStringLiteral("/User/FileDn_Ok.aspx");
const QString PACKAGE = QStringLiteral("ZelMobileApp.air");
} // namespace

// The site's installer download with its digest beside it, and the setting that makes the version
// page announce a newer desktop version.
class TestStandinUpdatePackage : public QObject {
    Q_OBJECT

    static QString version(Fixture& f, const QString& code) {
        return QString::fromUtf8(f.raw(QStringLiteral("/Api/AppVersionCheck.aspx"), {{QStringLiteral("Code"), code}}).body);
    }
    static standin::ServiceReply file(Fixture& f, const QString& name, const QString& path = PAGE) {
        return f.raw(path, {{QStringLiteral("FileNm"), name}});
    }

private Q_SLOTS:
    void init() { qunsetenv(standin::UpdatePackagePage::DESKTOP_VERSION_SETTING); }
    void cleanup() { qunsetenv(standin::UpdatePackagePage::DESKTOP_VERSION_SETTING); }

    void thePackageComesWithItsDigest_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("as the site's address joins it") << PAGE;
        // Gives "//User/FileDn_Ok.aspx", the result of joining a base that ends in a slash to a
        // path that starts with one.
        QTest::newRow("joined to a site ending in a slash") << "/" + PAGE;
    }
    void thePackageComesWithItsDigest() {
        QFETCH(QString, path);
        Fixture f;
        QVERIFY2(f.opened, qPrintable(f.report));
        const standin::ServiceReply package = file(f, PACKAGE, path);
        QCOMPARE(package.status, 200);
        QCOMPARE(package.contentType, QByteArray("application/octet-stream"));
        QVERIFY(package.body.contains("version: 2.1.0.3\n"));
        const standin::ServiceReply digest = file(f, PACKAGE + ".sha256", path);
        QCOMPARE(digest.status, 200);
        // The expected digest is computed from the body just received: lower-case hex, two blanks,
        // the file name and a line feed, the layout that sha256sum reads.
        QCOMPARE(digest.body, QCryptographicHash::hash(package.body, QCryptographicHash::Sha256).toHex() + "  " + PACKAGE.toLatin1() + "\n");
    }

    void otherNamesAreNotServed_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("another file") << "ZelMobileApp.exe";
        QTest::newRow("a path") << "../standin.sqlite";
        QTest::newRow("letter case") << "zelmobileapp.air";
        QTest::newRow("none") << "";
    }
    void otherNamesAreNotServed() {
        QFETCH(QString, name);
        Fixture f;
        QCOMPARE(file(f, name).status, 404);
    }

    void theSettingAnnouncesTheDesktopVersion_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("desktop");
        QTest::newRow("a newer version") << QByteArray("2.1.0.4") << "2.1.0.4";
        QTest::newRow("with blanks") << QByteArray(" 2.2.0.0 ") << "2.2.0.0";
        QTest::newRow("not a version: the stored one") << QByteArray("2.1.0.4'; --") << "2.1.0.3";
        QTest::newRow("empty: the stored one") << QByteArray("") << "2.1.0.3";
    }
    void theSettingAnnouncesTheDesktopVersion() {
        QFETCH(QByteArray, setting);
        QFETCH(QString, desktop);
        qputenv(standin::UpdatePackagePage::DESKTOP_VERSION_SETTING, setting);
        Fixture f;
        QCOMPARE(version(f, "C1601"), desktop);
        // The setting reaches code C1601 alone; C1603 keeps the stored version in each row.
        QCOMPARE(version(f, "C1603"), QStringLiteral("2.1.0.3"));
        QVERIFY(file(f, PACKAGE).body.contains(("version: " + desktop + "\n").toUtf8()));
    }
};

QTEST_MAIN(TestStandinUpdatePackage)
#include "tst_StandinUpdatePackage.moc"
