/*
 * Runs the updater against an in-process web site, a headless stage and a recording installer, and
 * checks which popup the member sees, which files stay on disk and what gets handed over. A
 * download test picks a fault, calls start(), moves through the popups by waiting and tapping,
 * then reads the recorded requests, hand-overs and quits. The page handler looks at the fault when
 * it answers, so changing the field between two tries changes the second one. The fixture is
 * rebuilt for each data row, and its parts are released in the reverse of the order they were
 * made.
 */
#include "app/model/ZelCtrl.h"
#include "app/view/shell/Base.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/StorageFolder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"
#include "update/AirUpdator.h"
#include "update/PackageCheck.h"
#include "update/UpdatePopup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUrlQuery>
#include <QtTest>

using namespace zel;
using Failure = AirUpdator::Failure;

namespace {

// A loopback address, because plain http is accepted for such hosts only; with another host each
// start() would end in the refusal popup.
const QString SITE = QStringLiteral("http://127.0.0.1:8787");
const QString PATH = QStringLiteral("/User/FileDn_Ok.aspx");
// Both served as the package and hashed for the digest, so the two agree unless a fault changes
// the served bytes.
const QByteArray PACKAGE = "package of 2.1.0.4\n";
// Long enough for the downloader's tries of a failing package.
constexpr qint64 WAIT_MS = 10000;

// Gives 64 lower-case hex digits, the form in which publishedDigest() is expected to return a
// digest.
QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// What can go wrong on one try; each is mended before the second.
enum class Fault { None, DigestLost, PackageLost, PackageSpoilt, PlaceTaken, HandOverRefused };

} // namespace

// Both enums are column types in a data table, and QtTest can store and fetch them only once they
// are declared as metatypes. The macro has to stand at global scope, hence its place after the
// unnamed namespace.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(AirUpdator::Failure)

class TestAirUpdator : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;
    std::unique_ptr<rt::HeadlessStage> m_host;
    // Built from the stage and the run's clock, so it is made after both and released before them.
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<rt::Sprite> m_shell;
    std::shared_ptr<AirUpdator> m_updator;
    // Read by sitePage() for the digest and package faults. PlaceTaken and HandOverRefused change
    // no reply; the retry test sets those up on disk and in the installer.
    Fault m_fault = Fault::None;
    QList<QString> m_asked; // FileNm of every request to the site's download page

    rt::RecordingInstallerHandOver& installer() { return m_run->installer(); }
    // Also serves as a folder path in the write-error row, where a directory is put at this very
    // place.
    QString keptPackage() const { return rt::StorageFolder::resolve(AirUpdator::FOLDER + "/" + AirUpdator::FILE_NAME); }

    // The site's download page: the package, and its digest beside it.
    rt::HttpResponse sitePage(const rt::HttpRequest& request) {
        const QString name = QUrlQuery(QUrl(request.url)).queryItemValue(QStringLiteral("FileNm"));
        // Recorded before a fault is applied, so requests that fail are listed too, in the order
        // they were answered.
        m_asked.append(name);
        if (name == AirUpdator::FILE_NAME + PackageCheck::DIGEST_SUFFIX) {
            if (m_fault == Fault::DigestLost) return rt::HttpResponse::failure(rt::HttpResponse::Outcome::NetworkFailure, "lost");
            // The digest is that of the genuine package even under PackageSpoilt; that
            // disagreement is what produces the mismatch.
            return rt::HttpResponse::reply(200, sha256(PACKAGE) + "  " + AirUpdator::FILE_NAME.toLatin1() + "\n");
        }
        if (name != AirUpdator::FILE_NAME) return rt::HttpResponse::reply(404, {});
        // The digest is still served under this fault, so the updater gets as far as the package
        // and reports Download, not NoDigest.
        if (m_fault == Fault::PackageLost) return rt::HttpResponse::reply(503, {});
        return rt::HttpResponse::reply(200, m_fault == Fault::PackageSpoilt ? QByteArray("tampered") : PACKAGE);
    }

    // Set m_fault and prepare files or delays before calling this. The version text passed here is
    // the one expected back in the question and in the hand-over.
    void start(const QString& address = SITE + AirUpdator::PACKAGE_PAGE) {
        m_updator = std::make_shared<AirUpdator>();
        m_shell->addChild(m_updator);
        m_updator->updateAir(address, AirUpdator::FILE_NAME, QStringLiteral("2.104"));
    }
    // A button of one of the updater's popups.
    static QString button(const QString& popup, const QString& button) { return "airUpdator." + popup + "." + button; }
    QString popupText() const { return m_updator->popup() ? m_updator->popup()->tf()->text() : QString(); }
    // A popup text as its field reports it (line breaks as "\r").
    static QString shown(const QString& text) { return CommonPopup::caretsToBreaks(text).replace('\n', '\r'); }

    void writeFile(const QString& path, const QByteArray& bytes) {
        // Creates missing parents as folders: for keptPackage() + "/occupied" the package path
        // itself becomes a directory. QVERIFY returns on failure, so this helper has to be void.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        // A file that can't be opened reads as empty, the same as one with no content.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Nothing but the kept package in the update folder: no temporary file left behind.
    QStringList updateFolder() const {
        // Hidden entries are included so that a dot-named temporary file would show up. A folder
        // that doesn't exist gives an empty list as well.
        return QDir(QFileInfo(keptPackage()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }

    void init() {
        // Comes first because the clock, the web transport and the installer used below belong to
        // it.
        m_run = std::make_unique<zeltest::RunScope>();
        ZelCtrl::gi().setForm(zel::AppForm::desktop());
        m_host = std::make_unique<rt::HeadlessStage>(1280, 960);
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_run->clock());
        m_shell = std::make_shared<rt::Sprite>();
        m_host->addChild(m_shell);
        m_fault = Fault::None;
        m_asked.clear();
        m_run->http()->route(PATH, [this](const rt::HttpRequest& request) { return sitePage(request); });
    }
    void cleanup() {
        // The pointer is null when a test never called start() or has already let go of the
        // updater. QtTest also runs cleanup() after a failed check, so an updater still waiting
        // for a reply is disposed of here.
        if (m_updator) m_updator->dispose();
        m_updator.reset();
        m_shell.reset();
        m_ui.reset();
        m_host.reset();
        m_run.reset();
    }

    void versionText_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("the service's newer one") << "2.1.0.4" << "2.104";
        // The first part stays before the dot and the others are joined after it: 2, then 1, 0 and
        // 10, gives 2.1010.
        QTest::newRow("parts are not padded") << "2.1.0.10" << "2.1010";
        QTest::newRow("the build's own") << "2.1.0.3" << "2.103";
    }
    void versionText() {
        QFETCH(QString, version);
        QFETCH(QString, text);
        QCOMPARE(Base::updateVersionText(version), text);
    }

    void acceptedAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://zelvarin.example/User/FileDn_Ok.aspx?FileNm=ZelMobileApp.air" << true;
        QTest::newRow("the local stand-in") << "http://127.0.0.1:8787/User/FileDn_Ok.aspx" << true;
        QTest::newRow("localhost") << "http://localhost:8787/x.air" << true;
        QTest::newRow("loopback v6") << "http://[::1]:8787/x.air" << true;
        QTest::newRow("plain http") << "http://zelvarin.example/User/FileDn_Ok.aspx" << false;
        QTest::newRow("a host that only starts like loopback") << "http://127.0.0.1.example.com/x.air" << false;
        QTest::newRow("ftp") << "ftp://zelvarin.example/x.air" << false;
        QTest::newRow("a local file") << "file:///tmp/x.air" << false;
        // The https scheme alone is not enough.
        QTest::newRow("no host") << "https:///x.air" << false;
    }
    void acceptedAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(PackageCheck::isAcceptedAddress(QUrl(address)), accepted);
    }

    void publishedDigest_data() {
        const QByteArray digest = sha256("x");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("as sha256sum writes it") << digest + "  ZelMobileApp.air\n" << digest;
        QTest::newRow("bare, upper case") << digest.toUpper() << digest;
        QTest::newRow("one digit short") << digest.left(63) << QByteArray();
        // 65 digits must give nothing, not the first 64 of them.
        QTest::newRow("one digit long") << digest + "0" << QByteArray();
        QTest::newRow("an error page") << QByteArray("<html>Not Found</html>") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void publishedDigest() {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, digest);
        QCOMPARE(PackageCheck::publishedDigest(reply), digest);
    }

    // The road: digest, package, the question naming the version, and the checked package handed
    // over before the app makes way for the installer.
    void aCheckedPackageIsHandedOverWhenTheMemberSaysSo() {
        start();
        ZEL_UI(*m_ui, waitForTappable(button(AirUpdator::QUESTION, "okBtn"), WAIT_MS));
        QVERIFY(popupText().contains("2.104"));
        QVERIFY(m_ui->isShown("airUpdator.updateQuestion.cancelBtn"));
        QVERIFY(installer().handedOver().isEmpty());
        // Pins the order, digest before package, with one request for each. The suffix is spelled
        // out here, while sitePage() uses the constant, so a changed constant fails this check.
        QCOMPARE(m_asked, (QList<QString>{AirUpdator::FILE_NAME + ".sha256", AirUpdator::FILE_NAME}));

        // The popup's name is written out, unlike in the wait above, so the constant and this path
        // have to stay in step.
        ZEL_UI(*m_ui, tap("airUpdator.updateQuestion.okBtn"));
        QCOMPARE(installer().handedOver().size(), 1);
        const auto& handed = installer().handedOver().first();
        QCOMPARE(handed.path, keptPackage());
        QVERIFY(rt::StorageFolder::contains(handed.path));
        QCOMPARE(handed.bytes, PACKAGE);
        QCOMPARE(handed.versionText, QString("2.104"));
        QCOMPARE(installer().quits(), 1);
        // The kept package is still there after the hand-over, with nothing beside it.
        QCOMPARE(updateFolder(), QStringList{AirUpdator::FILE_NAME});
        QVERIFY(!m_updator->popup());
    }

    void aMemberWhoDeclinesGetsNothingHandedOver() {
        start();
        ZEL_UI(*m_ui, waitForTappable(button(AirUpdator::QUESTION, "okBtn"), WAIT_MS));
        ZEL_UI(*m_ui, tap("airUpdator.updateQuestion.cancelBtn"));
        QVERIFY(installer().handedOver().isEmpty());
        // Declining ends the app as well: one quit, as after a yes, but without a hand-over.
        QCOMPARE(installer().quits(), 1);
    }

    // Nothing is asked for over a channel that could be changed on its way.
    void aPlainHttpAddressIsRefused() {
        start(QStringLiteral("http://zelvarin.example") + AirUpdator::PACKAGE_PAGE);
        ZEL_UI(*m_ui, waitForTappable(button(AirUpdator::FAILURE, "okBtn"), WAIT_MS));
        QCOMPARE(popupText(), shown(AirUpdator::failureText(Failure::UnsafeAddress)));
        // Not even the digest is requested; the address is turned down before anything is sent.
        QVERIFY(m_run->http()->sent().isEmpty());
        ZEL_UI(*m_ui, tap("airUpdator.updateFailure.cancelBtn"));
        QVERIFY(installer().handedOver().isEmpty());
        QCOMPARE(installer().quits(), 1);
    }

    // An earlier package stays as it was until a checked one takes its place.
    void anEarlierPackageIsReplacedOnlyByACheckedOne_data() {
        QTest::addColumn<bool>("spoilt");
        QTest::newRow("digest mismatch") << true;
        QTest::newRow("checked") << false;
    }
    void anEarlierPackageIsReplacedOnlyByACheckedOne() {
        QFETCH(bool, spoilt);
        // Put in place before start(), so the updater finds an older package at its target path.
        writeFile(keptPackage(), "earlier package");
        m_fault = spoilt ? Fault::PackageSpoilt : Fault::None;
        start();
        ZEL_UI(*m_ui, waitForTappable(button(spoilt ? AirUpdator::FAILURE : AirUpdator::QUESTION, "okBtn"), WAIT_MS));
        QCOMPARE(readFile(keptPackage()), spoilt ? QByteArray("earlier package") : PACKAGE);
        // Checked in both rows: a rejected download must leave no temporary file beside the
        // earlier package.
        QCOMPARE(updateFolder(), QStringList{AirUpdator::FILE_NAME});
        if (spoilt) QCOMPARE(popupText(), shown(AirUpdator::failureText(Failure::Mismatch)));
        QVERIFY(installer().handedOver().isEmpty());
    }

    void aMismatchKeepsNothing() {
        m_fault = Fault::PackageSpoilt;
        start();
        ZEL_UI(*m_ui, waitForTappable(button(AirUpdator::FAILURE, "okBtn"), WAIT_MS));
        // With no earlier package to preserve, the folder must end up empty after a mismatch.
        QCOMPARE(updateFolder(), QStringList{});
    }

    // Each failure says what failed; a retry after the cause is gone walks the road to the end.
    void eachFailureOffersARetryThatWorks_data() {
        // Pairs each cause with the failure the popup must name; None has no row because nothing
        // fails there.
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("digest lost") << Fault::DigestLost << Failure::NoDigest;
        QTest::newRow("package lost") << Fault::PackageLost << Failure::Download;
        QTest::newRow("digest mismatch") << Fault::PackageSpoilt << Failure::Mismatch;
        QTest::newRow("write error") << Fault::PlaceTaken << Failure::Write;
        QTest::newRow("hand-over refused") << Fault::HandOverRefused << Failure::HandOver;
    }
    void eachFailureOffersARetryThatWorks() {
        QFETCH(Fault, fault);
        QFETCH(Failure, failure);
        m_fault = fault;
        // A folder where the package should go: the checked file cannot be put in its place.
        const QString taken = keptPackage() + "/occupied";
        // The file inside makes the directory non-empty, so it can't simply be replaced by the
        // package.
        if (fault == Fault::PlaceTaken) writeFile(taken, "x");
        installer().setRefuses(fault == Fault::HandOverRefused);
        start();
        // A refusal can only show after the member says yes, so this row passes through the
        // question first. The other rows fail before the question appears.
        if (fault == Fault::HandOverRefused) {
            ZEL_UI(*m_ui, waitForTappable(button(AirUpdator::QUESTION, "okBtn"), WAIT_MS));
            ZEL_UI(*m_ui, tap("airUpdator.updateQuestion.okBtn"));
        }
        ZEL_UI(*m_ui, waitForTappable(button(AirUpdator::FAILURE, "okBtn"), WAIT_MS));
        QCOMPARE(popupText(), shown(AirUpdator::failureText(failure)));
        QCOMPARE(m_ui->text("airUpdator.updateFailure.okBtn.tf"), AirUpdator::RETRY_CAPTION);
        QCOMPARE(m_ui->text("airUpdator.updateFailure.cancelBtn.tf"), AirUpdator::QUIT_CAPTION);
        // The app must still be running while a retry is on offer; the count of one at the end
        // therefore belongs to the second try.
        QCOMPARE(installer().quits(), 0);

        m_fault = Fault::None;
        // The removal is tried in every row, but its success matters only where the place was
        // taken. Without it the second try would meet the same directory.
        QVERIFY(QDir(keptPackage()).removeRecursively() || fault != Fault::PlaceTaken);
        installer().setRefuses(false);
        ZEL_UI(*m_ui, tap("airUpdator.updateFailure.okBtn"));
        ZEL_UI(*m_ui, waitForTappable(button(AirUpdator::QUESTION, "okBtn"), WAIT_MS));
        ZEL_UI(*m_ui, tap("airUpdator.updateQuestion.okBtn"));
        // Looks at the final hand-over, so the check holds whether or not a refused one is on the
        // list too.
        QCOMPARE(installer().handedOver().last().bytes, PACKAGE);
        QCOMPARE(installer().quits(), 1);
        QCOMPARE(updateFolder(), QStringList{AirUpdator::FILE_NAME});
    }

    // A reply that arrives after the updater went finds nothing to act on.
    void aLateReplyAfterLeavingDoesNothing_data() {
        QTest::addColumn<int>("answered");
        QTest::newRow("waiting for the digest") << 0;
        QTest::newRow("waiting for the package") << 1;
    }
    void aLateReplyAfterLeavingDoesNothing() {
        QFETCH(int, answered);
        // Has to precede start(), which sends the first request. Two replies are held for 500 ms
        // each, the digest's and the package's.
        m_run->http()->delayNext(500, 2);
        start();
        // At 100 ms the digest is still pending, so nothing has been answered. At 600 ms the
        // digest came at 500 and the package, asked for after it, is not due until about 1000.
        m_run->advance(answered ? 600 : 100);
        QCOMPARE(m_asked.size(), answered);
        m_updator->dispose();
        std::weak_ptr<AirUpdator> gone = m_updator;
        m_updator.reset();
        // Proves that neither the shell nor a pending request still owns the updater. The reset
        // above also leaves the field null, so cleanup() skips its dispose().
        QVERIFY(gone.expired());
        // Goes well past the time the held reply was due, so a late callback would have run before
        // the checks below.
        m_run->advance(5000);
        QCOMPARE(m_shell->numChildren(), 0);
        QVERIFY(installer().handedOver().isEmpty());
        QVERIFY(!QFile::exists(keptPackage()));
    }
};

// Supplies main(). The moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestAirUpdator)
#include "tst_AirUpdator.moc"
