#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/services/FileDownloader.h"
#include "runtime/services/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace zel {

class UpdatePopup;

// The desktop form's self-update, one per confirmed update. It lies on the shell above the wait
// popup and shows nothing of its own but its questions. A package is taken only from an address
// PackageCheck accepts; it is streamed into a temporary file of the app's cache folder, kept only
// when its SHA-256 digest is the one the service publishes beside it (an earlier package of that
// name is replaced then, not before), and handed over (rt::InstallerHandOver) only when the member
// says so. Any failure says what failed and offers to try again or to quit.
class AirUpdator : public rt::Sprite {
public:
    static inline const QString PACKAGE_PAGE = QStringLiteral("/User/FileDn_Ok.aspx?FileNm=ZelMobileApp.air");
    static inline const QString FILE_NAME = QStringLiteral("ZelMobileApp.air");
    // Inside the storage folder.
    static inline const QString FOLDER = QStringLiteral("cache/update");
    static inline const QString PART_SUFFIX = QStringLiteral(".part");

    // Instance names of its two popups.
    static inline const QString QUESTION = QStringLiteral("updateQuestion");
    static inline const QString FAILURE = QStringLiteral("updateFailure");

    // "VER" stands for the version text.
    static inline const QString ASK_INSTALL =
        QStringLiteral("새 버전(VER)이 준비되었습니다.^지금 설치하시겠습니까?^설치하지 않으면 앱을 종료합니다.");
    static inline const QString INSTALL_CAPTION = QStringLiteral("설치");
    static inline const QString RETRY_CAPTION = QStringLiteral("다시 시도");
    static inline const QString QUIT_CAPTION = QStringLiteral("종료");

    enum class Failure { UnsafeAddress, NoDigest, Download, Mismatch, Write, HandOver };
    static QString failureText(Failure failure);

    AirUpdator();
    ~AirUpdator() override;

    // Starts one update: the package at `address`, kept as `fileName`, holding the version
    // `versionText`. An empty address or file name starts nothing.
    void updateAir(const QString& address, const QString& fileName, const QString& versionText);
    // Stops whatever is under way and takes the updater and its popup away.
    void dispose();

    // The checked package's place (absolute), where a kept package lies.
    QString packagePath() const;
    const std::shared_ptr<UpdatePopup>& popup() const { return m_popup; }

private:
    void start();
    void onDigest(quint64 run, const rt::HttpResponse& response);
    void onDownloaded(quint64 run, const rt::DownloadResult& result);
    void ask();
    void handOver();
    void fail(Failure failure);
    void quit();
    void showPopup(const QString& name, const QString& text, const QString& okCaption, void (AirUpdator::*onOk)());
    void closePopup();
    void onPopupOk();
    void onPopupCancel();
    void stopTransfers();

    QString m_address;
    QString m_fileName;
    QString m_versionText;
    QByteArray m_digest;
    quint64 m_run = 0; // replies of an earlier try are dropped
    rt::HttpCallId m_digestCall = 0;
    rt::DownloadId m_download = 0;
    std::shared_ptr<UpdatePopup> m_popup;
    void (AirUpdator::*m_onOk)() = nullptr;
    bool m_disposed = false;
};

} // namespace zel
