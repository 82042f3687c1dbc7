#pragma once

#include "runtime/core/Trackable.h"
#include "runtime/services/FileDownloader.h"

#include <QString>
#include <functional>
#include <memory>

namespace zel {

// Fetches one item image: the service's base address followed by the item's server path, into a
// file of the storage folder. The callback comes exactly once: at once when there is nothing to
// fetch (no server path, or a file name that would leave the storage folder), otherwise 20 ms after
// the download has ended, written or not, so that whoever waits always goes on. The 20 ms count from
// the body's last bytes: the file's durable write and the picture check fall within them. A body
// that is not a picture is not kept. Keeps nothing after it has called back.
class ItemDownloader : public rt::Trackable {
public:
    using Callback = std::function<void()>;
    static constexpr int CALLBACK_DELAY_MS = 20;

    // Starts the download; the downloader keeps itself alive until it has called back.
    static std::shared_ptr<ItemDownloader> start(const QString& serverPath, const QString& fileName, Callback callback);

    ItemDownloader(QString serverPath, QString fileName, Callback callback);

    // The file was written and holds a picture (false until the callback has come).
    bool isWritten() const { return m_isWritten; }

private:
    void begin();
    void onDone(const rt::DownloadResult& result);
    void callBack();

    QString m_serverPath;
    QString m_fileName;
    Callback m_callback;
    bool m_isWritten = false;
    qint64 m_lastBytesUs = -1; // on the run's clock, when the body's last bytes came in
};

} // namespace zel
