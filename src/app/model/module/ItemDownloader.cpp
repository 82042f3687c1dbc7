#include "app/model/module/ItemDownloader.h"

#include "app/consts/UrlList.h"
#include "korvane7/system/Log.h"
#include "runtime/core/Clock.h"
#include "runtime/services/StorageFolder.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace zel {

using korvane7::Log;

std::shared_ptr<ItemDownloader> ItemDownloader::start(const QString& serverPath, const QString& fileName, Callback callback) {
    auto downloader = std::make_shared<ItemDownloader>(serverPath, fileName, std::move(callback));
    downloader->begin();
    return downloader;
}

ItemDownloader::ItemDownloader(QString serverPath, QString fileName, Callback callback)
    : m_serverPath(std::move(serverPath)), m_fileName(std::move(fileName)), m_callback(std::move(callback)) {}

void ItemDownloader::begin() {
    if (m_serverPath.isEmpty()) {
        callBack();
        return;
    }
    // The name comes from service data: one that cannot name a file inside the storage folder means
    // the item has no image here.
    if (rt::StorageFolder::resolve(m_fileName).isEmpty()) {
        Log::send(QStringLiteral("item image: no safe file for ") + m_serverPath);
        callBack();
        return;
    }
    auto self = sharedAs<ItemDownloader>();
    rt::FileDownloader::instance().download(UrlList::BASE + m_serverPath, m_fileName,
                                            {[self](qint64, qint64) { self->m_lastBytesUs = rt::Clock::instance().nowMicros(); },
                                             [self](const rt::DownloadResult& result) { self->onDone(result); }},
                                            this);
}

void ItemDownloader::onDone(const rt::DownloadResult& result) {
    if (!result.ok) {
        Log::send(QStringLiteral("item image not fetched: %1 (%2)").arg(m_serverPath, result.error));
    } else {
        QImageReader reader(result.path);
        reader.setDecideFormatFromContent(true);
        m_isWritten = reader.canRead();
        if (!m_isWritten) {
            // An error page or other body stored as the image would never decode: drop it, so the
            // image counts as missing and is fetched again when it is next needed.
            Log::send(QStringLiteral("item image is not a picture: ") + m_serverPath);
            QFile::remove(result.path);
        }
    }
    // The wait runs from the end of the body, not from here: writing the file through took part of it.
    rt::Clock& clock = rt::Clock::instance();
    qint64 waitUs = qint64(CALLBACK_DELAY_MS) * 1000;
    if (result.ok && m_lastBytesUs >= 0) waitUs -= std::max<qint64>(0, clock.nowMicros() - m_lastBytesUs);
    const int waitMs = static_cast<int>(std::max<qint64>(0, (waitUs + 999) / 1000));
    auto self = sharedAs<ItemDownloader>();
    clock.setTimeout(waitMs, [self] { self->callBack(); }, this);
}

void ItemDownloader::callBack() {
    Callback callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback();
}

} // namespace zel
