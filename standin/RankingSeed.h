#pragma once

#include <QDateTime>
#include <QJsonObject>

namespace standin {

class Store;

// The seed of the statistics and rankings (seed/ranking.json): members who only appear in the
// lists (no login), with their worn items and study days, and the study days of the demo members.
// Days are given as days before `now`, so the lists are full whenever the store is seeded.
class RankingSeed {
public:
    static bool write(Store& store, const QJsonObject& seed, const QDateTime& now);
};

} // namespace standin
