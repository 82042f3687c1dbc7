/*
 * Tries the stored file first and falls back to one download, after which the same attempt runs
 * again and reports whatever it finds.
 */
#include "app/view/common/character/ItemImageLoader.h"

#include "app/model/module/ItemDownloader.h"
#include "korvane7/system/Log.h"
#include "runtime/services/ImageFile.h"

namespace zel {

using korvane7::Log;

ItemImageLoader::ItemImageLoader(QString fileName, QString serverPath)
    : m_fileName(std::move(fileName)), m_serverPath(std::move(serverPath)) {}

void ItemImageLoader::loadImg() {
    m_hasDownloaded = false;
    img = QImage();
    attempt();
}

void ItemImageLoader::attempt() {
    // Without a server path even a stored file is not tried.
    if (m_serverPath.isEmpty()) {
        img = QImage();
        report();
        return;
    }
    img = rt::ImageFile::load(m_fileName);
    if (!img.isNull()) {
        report();
        return;
    }
    auto self = sharedAs<ItemImageLoader>();
    // Without shared ownership nothing could keep the loader alive during a download, so it
    // reports the null image instead.
    if (m_hasDownloaded || !self) {
        Log::send(QStringLiteral("item image not loadable: ") + m_fileName);
        report();
        return;
    }
    m_hasDownloaded = true;
    ItemDownloader::start(m_serverPath, m_fileName, [self] { self->attempt(); });
}

void ItemImageLoader::report() {
    dispatchEvent(EVENT_GET_IMG);
}

} // namespace zel
