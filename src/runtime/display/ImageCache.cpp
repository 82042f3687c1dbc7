#include "runtime/display/ImageCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <filesystem>

namespace rt {

ImageCache& ImageCache::instance() {
    static ImageCache cache;
    return cache;
}

QString ImageCache::keyOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    if (path.startsWith(QLatin1String(":/"))) return path; // compiled in: never changes
    // The change time to the nanosecond, so a file written again at once is still told apart.
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(std::filesystem::path(path.toStdString()), error);
    const qint64 stamp = error ? info.lastModified().toMSecsSinceEpoch() : qint64(changed.time_since_epoch().count());
    return QStringLiteral("%1|%2|%3").arg(path).arg(info.size()).arg(stamp);
}

QImage ImageCache::load(const QString& path) {
    const QString key = keyOf(path);
    if (key.isEmpty()) return {};
    if (const QImage* hit = find(key)) return *hit;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true); // a file's name says little about what the service sent
    reader.setAutoTransform(true);
    const QImage read = reader.read();
    if (read.isNull()) return {};
    const QImage image = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    insert(key, image);
    return image;
}

const QImage* ImageCache::find(const QString& key) {
    auto it = m_byKey.find(key);
    if (it == m_byKey.end()) return nullptr;
    m_recent.splice(m_recent.begin(), m_recent, it.value());
    return &m_recent.front().image;
}

void ImageCache::insert(const QString& key, const QImage& image) {
    m_recent.push_front(Entry{key, image});
    m_byKey.insert(key, m_recent.begin());
    m_used += image.sizeInBytes();
    trim();
}

void ImageCache::trim() {
    // The newest picture stays even when it alone is over the budget: it is about to be drawn.
    while (m_used > m_budget && m_recent.size() > 1) {
        const Entry& last = m_recent.back();
        m_used -= last.image.sizeInBytes();
        m_byKey.remove(last.key);
        m_recent.pop_back();
    }
}

void ImageCache::setBudgetBytes(qsizetype bytes) {
    m_budget = std::max<qsizetype>(0, bytes);
    trim();
}

void ImageCache::clear() {
    m_recent.clear();
    m_byKey.clear();
    m_used = 0;
}

} // namespace rt
