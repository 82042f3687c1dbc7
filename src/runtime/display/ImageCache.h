#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <list>

namespace rt {

// The decoded pictures of the run, shared by every figure that shows one: a file is decoded once
// and drawn from memory after (a list of rows with the same avatars decodes nothing again).
// Bounded by the bytes of the pictures it keeps; the one used longest ago goes first. A file is
// known by its path, size and change time, so a picture written again (a finished download) is
// read again. A failed read is not kept.
class ImageCache {
public:
    static constexpr qsizetype DEFAULT_BUDGET_BYTES = qsizetype(96) * 1024 * 1024;

    static ImageCache& instance();

    // The picture at `path` (a file or ":/..."), in the renderer's pixel format; a null image when
    // there is no file there or it is not a picture.
    QImage load(const QString& path);

    void setBudgetBytes(qsizetype bytes);
    qsizetype budgetBytes() const { return m_budget; }
    qsizetype usedBytes() const { return m_used; }
    int size() const { return int(m_recent.size()); }
    void clear();

private:
    ImageCache() = default;
    static QString keyOf(const QString& path);
    const QImage* find(const QString& key);
    void insert(const QString& key, const QImage& image);
    void trim();

    struct Entry {
        QString key;
        QImage image;
    };
    std::list<Entry> m_recent; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_byKey;
    qsizetype m_budget = DEFAULT_BUDGET_BYTES;
    qsizetype m_used = 0;
};

} // namespace rt
