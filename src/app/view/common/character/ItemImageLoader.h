#pragma once

#include "runtime/core/EventDispatcher.h"

#include <QImage>
#include <QString>

namespace zel {

// Loads one item image for the avatar figure and the shop's cells: from its file in the storage
// folder, and when that file cannot be loaded (missing, unreadable, not a picture) by downloading it
// once and loading it again. Reports EVENT_GET_IMG exactly once per loadImg(); `img` is then the
// picture, or null when the item has none (no server path) or it could not be had even after the
// download. One download per loadImg() keeps a file that never decodes from looping; the next
// loadImg() (another figure, the next screen) tries again. Downloads of one file asked for at once
// share one transfer, and a file is replaced only when its whole body has arrived.
//
// Make it with std::make_shared: a download in flight keeps the loader alive until it reports.
class ItemImageLoader : public rt::EventDispatcher {
public:
    static inline const QString EVENT_GET_IMG = QStringLiteral("EVENT_GET_IMG");

    // `fileName` relative to the storage folder (ShopItemData's names), `serverPath` after the
    // service's base address.
    ItemImageLoader(QString fileName, QString serverPath);

    // Null until loaded; null after a report without picture.
    QImage img;

    void loadImg();

    const QString& fileName() const { return m_fileName; }
    const QString& serverPath() const { return m_serverPath; }

private:
    void attempt();
    void report();

    QString m_fileName;
    QString m_serverPath;
    bool m_hasDownloaded = false;
};

} // namespace zel
