/*
 * Runs an update as a chain of asynchronous steps: fetch the published digest, download the
 * package to a part file, compare the two, rename the file into place, ask, and hand it over. Each
 * step starts the next only on success; a failure shows a popup whose OK runs start() again from
 * the top. start() raises m_run and each reply carries the number of its own run, so a late reply
 * of an earlier try is ignored. One popup exists at a time, and m_onOk holds the method its OK
 * leads to. After dispose(), replies and updateAir() calls do nothing.
 */
#include "update/AirUpdator.h"

#include "korvane7/system/Log.h"
#include "runtime/services/InstallerHandOver.h"
#include "runtime/services/StorageFolder.h"
#include "update/PackageCheck.h"
#include "update/UpdatePopup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <filesystem>
#include <system_error>

namespace zel {

QString AirUpdator::failureText(Failure failure) {
    switch (failure) {
    case Failure::UnsafeAddress: return QStringLiteral("업데이트 주소가 안전하지 않아^파일을 받지 않았습니다.");
    case Failure::NoDigest: return QStringLiteral("업데이트 파일의 확인 정보를^받지 못했습니다.");
    case Failure::Download: return QStringLiteral("업데이트 파일을 내려받지 못했습니다.^네트워크 연결을 확인해 주세요.");
    case Failure::Mismatch: return QStringLiteral("내려받은 업데이트 파일이 손상되어^지웠습니다.");
    case Failure::Write: return QStringLiteral("업데이트 파일을 저장하지 못했습니다.^저장 공간을 확인해 주세요.");
    case Failure::HandOver: return QStringLiteral("설치 프로그램을 열지 못했습니다.");
    }
    return {};
}

AirUpdator::AirUpdator() {
    setName(QStringLiteral("airUpdator"));
}

// A transfer still under way when the updater goes finds its owner gone and reports to no one.
AirUpdator::~AirUpdator() = default;

QString AirUpdator::packagePath() const {
    // Empty when the file name would lead out of the storage folder; onDigest() tests for that
    // before the download starts.
    return rt::StorageFolder::resolve(FOLDER + QLatin1Char('/') + m_fileName);
}

void AirUpdator::updateAir(const QString& address, const QString& fileName, const QString& versionText) {
    m_fileName = fileName;
    m_versionText = versionText;
    m_address = address;
    if (m_disposed || address.isEmpty() || fileName.isEmpty()) return;
    start();
}

void AirUpdator::start() {
    stopTransfers();
    const quint64 run = ++m_run;
    m_digest.clear();
    // The address is checked before the first request, so nothing is sent to a refused one.
    if (!PackageCheck::isAcceptedAddress(QUrl(m_address))) {
        korvane7::Log::send(QStringLiteral("update: refused the address ") + QUrl(m_address).toDisplayString());
        fail(Failure::UnsafeAddress);
        return;
    }
    rt::HttpRequest request;
    // The digest comes first, so no package is downloaded when there is nothing to compare it
    // with.
    request.url = PackageCheck::digestAddress(m_address);
    m_digestCall = rt::HttpClient::instance().send(
        request, [this, run](const rt::HttpResponse& response) { onDigest(run, response); }, this);
}

void AirUpdator::onDigest(quint64 run, const rt::HttpResponse& response) {
    if (run != m_run || m_disposed) return;
    m_digestCall = 0;
    // Only a completed reply with status 200 is searched, so the text of an error page can't
    // supply a digest.
    m_digest = response.completed() && response.status == 200 ? PackageCheck::publishedDigest(response.body) : QByteArray();
    if (m_digest.isEmpty()) {
        korvane7::Log::send(QStringLiteral("update: no digest (%1)").arg(response.completed() ? QString::number(response.status) : response.error));
        fail(Failure::NoDigest);
        return;
    }
    const QString part = FOLDER + QLatin1Char('/') + m_fileName + PART_SUFFIX;
    const QString partPath = rt::StorageFolder::resolve(part);
    // Both places are tested and the folder is made now, so a name that can't be stored fails
    // before the package is transferred.
    if (partPath.isEmpty() || packagePath().isEmpty() || !QDir().mkpath(QFileInfo(partPath).absolutePath())) {
        fail(Failure::Write);
        return;
    }
    rt::FileDownloader::Listener listener;
    listener.done = [this, run](const rt::DownloadResult& result) { onDownloaded(run, result); };
    m_download = rt::FileDownloader::instance().download(m_address, part, std::move(listener), this);
}

void AirUpdator::onDownloaded(quint64 run, const rt::DownloadResult& result) {
    if (run != m_run || m_disposed) return;
    m_download = 0;
    if (!result.ok) {
        korvane7::Log::send(QStringLiteral("update: download failed (%1)").arg(result.error));
        // The reply came whole with a good status, so it was the disk that refused it.
        fail(result.status >= 200 && result.status < 300 ? Failure::Write : Failure::Download);
        return;
    }
    // Both sides are lower-case hex, so a plain comparison is enough. An unreadable file gives an
    // empty digest, which can't equal m_digest because onDigest() stops on an empty one; it ends
    // as a mismatch.
    if (PackageCheck::fileDigest(result.path) != m_digest) {
        korvane7::Log::send(QStringLiteral("update: the package does not match its digest"));
        QFile::remove(result.path);
        fail(Failure::Mismatch);
        return;
    }
    // Only now does a checked package take the place of an earlier one.
    std::error_code error;
    // This rename replaces an existing file, which QFile::rename() refuses to do. The UTF-16 form
    // keeps characters outside ASCII in the path, and the error argument reports a failure instead
    // of throwing.
    std::filesystem::rename(result.path.toStdU16String(), packagePath().toStdU16String(), error);
    if (error) {
        korvane7::Log::send(QStringLiteral("update: cannot keep the package (%1)").arg(QString::fromStdString(error.message())));
        QFile::remove(result.path);
        fail(Failure::Write);
        return;
    }
    ask();
}

void AirUpdator::ask() {
    QString text = ASK_INSTALL;
    // With the version text 2.1, "(VER)" becomes "(2.1)".
    text.replace(QStringLiteral("VER"), m_versionText);
    showPopup(QUESTION, text, INSTALL_CAPTION, &AirUpdator::handOver);
}

void AirUpdator::handOver() {
    if (!rt::InstallerHandOver::instance().open(packagePath(), m_versionText)) {
        korvane7::Log::send(QStringLiteral("update: the package was not taken"));
        fail(Failure::HandOver);
        return;
    }
    // The installer replaces the app, so the app makes way for it.
    quit();
}

void AirUpdator::fail(Failure failure) {
    // OK leads to start() whatever failed, so even after a refused hand-over the package is
    // downloaded and checked again.
    showPopup(FAILURE, failureText(failure), RETRY_CAPTION, &AirUpdator::start);
}

void AirUpdator::quit() {
    rt::InstallerHandOver::instance().quit();
}

void AirUpdator::showPopup(const QString& name, const QString& text, const QString& okCaption, void (AirUpdator::*onOk)()) {
    // The earlier popup goes first, because m_popup and m_onOk hold just one question.
    closePopup();
    m_popup = std::make_shared<UpdatePopup>(text, okCaption, QUIT_CAPTION);
    m_popup->setName(name);
    m_onOk = onOk;
    m_popup->addEventListener(CommonPopup::EVENT_POPUP_OK, this, &AirUpdator::onPopupOk);
    m_popup->addEventListener(CommonPopup::EVENT_POPUP_CANCEL, this, &AirUpdator::onPopupCancel);
    addChild(m_popup);
}

void AirUpdator::closePopup() {
    if (!m_popup) return;
    // The local reference keeps the popup alive to the end of this method, while m_popup is
    // already empty for anything that calls closePopup() again during dispose().
    const std::shared_ptr<UpdatePopup> popup = std::move(m_popup);
    m_popup.reset();
    // The listeners go before dispose(), so an event sent while the popup closes isn't taken for
    // an answer.
    popup->removeEventListener(CommonPopup::EVENT_POPUP_OK, this, &AirUpdator::onPopupOk);
    popup->removeEventListener(CommonPopup::EVENT_POPUP_CANCEL, this, &AirUpdator::onPopupCancel);
    popup->dispose();
}

void AirUpdator::onPopupOk() {
    // The popup is closed before the next step runs, because that step may show a popup of its
    // own, which closing afterwards would take away.
    const auto next = m_onOk;
    closePopup();
    if (next) (this->*next)();
}

void AirUpdator::onPopupCancel() {
    closePopup();
    quit();
}

void AirUpdator::stopTransfers() {
    // An id of 0 means no transfer is under way; the reply handlers reset it, so a finished
    // transfer isn't cancelled.
    if (m_digestCall) rt::HttpClient::instance().cancel(m_digestCall);
    if (m_download) rt::FileDownloader::instance().cancel(m_download);
    m_digestCall = 0;
    m_download = 0;
}

void AirUpdator::dispose() {
    if (m_disposed) return;
    // Set before the teardown, so a call that comes back here during it returns at once.
    m_disposed = true;
    stopTransfers();
    closePopup();
    removeFromParent();
}

} // namespace zel
