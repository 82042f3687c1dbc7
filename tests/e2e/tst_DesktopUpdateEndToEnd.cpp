/*
 * Runs the desktop app headless through its self-update, with the download answered in-process and
 * an installer that only records what it is handed and how often the app quits. The announced
 * version sits in an environment variable for the whole run, while init() builds a fresh app and
 * download route for each test. Faults are set before confirmTheUpdate() starts the app and
 * cleared before the retry, because the route and the installer consult them as the update
 * proceeds.
 */
#include "app/model/ZelCtrl.h"
#include "app/view/common/CommonPopup.h"
#include "runtime/display/TextField.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/RecordingInstallerHandOver.h"
#include "standin/UpdatePackagePage.h"
#include "support/AppRun.h"
#include "update/AirUpdator.h"
#include "update/UpdatePopup.h"

#include <QtTest>

using namespace zel;
using Failure = AirUpdator::Failure;

namespace {
// The package and its digest are both requested under this path; only the end of the URL tells
// them apart.
const QString PACKAGE_PATH = QStringLiteral("/User/FileDn_Ok.aspx");
const QString QUESTION_OK = QStringLiteral("airUpdator.updateQuestion.okBtn");
const QString FAILURE_OK = QStringLiteral("airUpdator.updateFailure.okBtn");
const QString FAILURE_QUIT = QStringLiteral("airUpdator.updateFailure.cancelBtn");

// Each value is injected at a different place: a failed request, a replaced body, or an installer
// that refuses.
enum class Fault { DigestLost, PackageSpoilt, HandOverRefused };
} // namespace

// QTest keeps data columns in QVariants, so both enums must be declared as metatypes before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(AirUpdator::Failure)

// The desktop app against a stand-in that announces a newer desktop version: from start-up through
// the version check's question, the download and its digest check to the member's consent and the
// hand-over, by the pointer; and each failure's popup with its retry and its quit.
class tst_DesktopUpdateEndToEnd : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run{AppForm::desktop()};
    bool m_spoilt = false;

    zeltest::UiDriver& ui() { return *m_run.ui; }
    rt::RecordingInstallerHandOver& installer() { return m_run.app.run().installer(); }
    // Empty while there is no updater or it has no popup open.
    QString popupText() {
        const auto updator = ui().findAs<AirUpdator>(QStringLiteral("airUpdator"));
        return updator && updator->popup() ? updator->popup()->tf()->text() : QString();
    }
    // The popup's field gives its line breaks back as '\r', so the expected text is brought to the
    // same form before comparing.
    static QString shown(const QString& text) { return CommonPopup::caretsToBreaks(text).replace('\n', '\r'); }

    // Start-up to the version check's question, and yes: the wait popup, then the updater.
    void confirmTheUpdate() {
        m_run.start();
        ZEL_UI(ui(), waitForTappable(QStringLiteral("CommonPopup.okBtn"), 60000));
        ZEL_UI(ui(), tap(QStringLiteral("CommonPopup.okBtn")));
    }

private Q_SLOTS:
    void initTestCase() { qputenv(standin::UpdatePackagePage::DESKTOP_VERSION_SETTING, "2.1.0.4"); }
    void cleanupTestCase() { qunsetenv(standin::UpdatePackagePage::DESKTOP_VERSION_SETTING); }
    void init() {
        QVERIFY(m_run.setUp());
        // One test object serves all tests and data rows, so a row that stopped early could leave
        // this set.
        m_spoilt = false;
        // The stand-in's download page, its package spoilt while the test says so.
        m_run.app.transport().transport()->route(PACKAGE_PATH, [this](const rt::HttpRequest& request) {
            const standin::ServiceReply reply =
                m_run.app.service().handle(zeltest::StandinTransport::toServiceRequest(request, {}));
            // The digest stays genuine while the package is spoilt, which makes the result a
            // mismatch and not a missing digest.
            const bool package = !request.url.endsWith(standin::UpdatePackagePage::DIGEST_SUFFIX);
            return rt::HttpResponse::reply(reply.status, m_spoilt && package ? QByteArray("tampered") : reply.body);
        });
    }
    void cleanup() { m_run.tearDown(); }

    void theCheckedPackageIsHandedOverWhenTheMemberSaysSo() {
        confirmTheUpdate();
        ZEL_UI(ui(), waitForTappable(QUESTION_OK, 30000));
        QVERIFY2(popupText().contains(QStringLiteral("2.104")), qPrintable(popupText()));
        QVERIFY(installer().handedOver().isEmpty());
        // The start-up chain waits: no login page behind the questions.
        QVERIFY(!ui().find(QStringLiteral("user")));
        ZEL_UI(ui(), tap(QUESTION_OK));
        QCOMPARE(installer().handedOver().size(), 1);
        const auto& handed = installer().handedOver().first();
        QCOMPARE(handed.bytes, standin::UpdatePackagePage::package(QStringLiteral("2.1.0.4")));
        QCOMPARE(handed.versionText, QStringLiteral("2.104"));
        QCOMPARE(installer().quits(), 1);
    }

    void aMemberWhoDeclinesQuitsWithNothingHandedOver() {
        confirmTheUpdate();
        ZEL_UI(ui(), waitForTappable(QStringLiteral("airUpdator.updateQuestion.cancelBtn"), 30000));
        ZEL_UI(ui(), tap(QStringLiteral("airUpdator.updateQuestion.cancelBtn")));
        QVERIFY(installer().handedOver().isEmpty());
        QCOMPARE(installer().quits(), 1);
    }

    // A failure says what failed; retry, once the cause is gone, walks on to the hand-over, and
    // quit leaves with nothing handed over.
    void eachFailureOffersRetryAndQuit_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<bool>("retry");
        QTest::newRow("digest lost, retried") << Fault::DigestLost << Failure::NoDigest << true;
        QTest::newRow("package spoilt, retried") << Fault::PackageSpoilt << Failure::Mismatch << true;
        QTest::newRow("hand-over refused, retried") << Fault::HandOverRefused << Failure::HandOver << true;
        QTest::newRow("package spoilt, quit") << Fault::PackageSpoilt << Failure::Mismatch << false;
    }
    void eachFailureOffersRetryAndQuit() {
        QFETCH(Fault, fault);
        QFETCH(Failure, failure);
        QFETCH(bool, retry);
        // Only the next request on this path fails, and the row expects NoDigest, so this relies
        // on the digest being asked for before the package. The failure is then used up and needs
        // no clearing before the retry.
        if (fault == Fault::DigestLost) m_run.app.transport().transport()->failNext(1, PACKAGE_PATH);
        m_spoilt = fault == Fault::PackageSpoilt;
        installer().setRefuses(fault == Fault::HandOverRefused);
        confirmTheUpdate();
        // A refusal can only come after consent, so this fault needs a yes first; the other two
        // bring up the failure popup without the question being answered.
        if (fault == Fault::HandOverRefused) {
            ZEL_UI(ui(), waitForTappable(QUESTION_OK, 30000));
            ZEL_UI(ui(), tap(QUESTION_OK));
        }
        ZEL_UI(ui(), waitForTappable(FAILURE_OK, 30000));
        QCOMPARE(popupText(), shown(AirUpdator::failureText(failure)));
        QVERIFY(ui().isShown(FAILURE_QUIT));
        // Showing the failure must not itself quit the app.
        QCOMPARE(installer().quits(), 0);

        // Cleared before either button is tapped, so that a retry meets no fault.
        m_spoilt = false;
        installer().setRefuses(false);
        if (!retry) {
            ZEL_UI(ui(), tap(FAILURE_QUIT));
            QCOMPARE(installer().quits(), 1);
            QCOMPARE(installer().handedOver().size(), 0);
            return;
        }
        ZEL_UI(ui(), tap(FAILURE_OK));
        // A retry asks for consent again, even when the member had already agreed before the
        // hand-over was refused.
        ZEL_UI(ui(), waitForTappable(QUESTION_OK, 30000));
        ZEL_UI(ui(), tap(QUESTION_OK));
        QCOMPARE(installer().handedOver().last().bytes, standin::UpdatePackagePage::package(QStringLiteral("2.1.0.4")));
        QCOMPARE(installer().quits(), 1);
    }
};

QTEST_MAIN(tst_DesktopUpdateEndToEnd)
#include "tst_DesktopUpdateEndToEnd.moc"
