#pragma once

#include "korvane7/data/JsonReader.h"
#include "mvc/Proxy.h"

#include <QList>

namespace zel {

class InfoRequestData;

// The ranking screen's one service page: a list of the kind asked for goes out as
// RankView::MAKE_RANKING with the reply's entries in their order. Keeps no state; every reply is
// handed on in the order it arrives, and one that comes after the screen was left is dropped.
class RankProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("RankProxy");
    using Rows = QList<korvane7::JsonReader>;

    RankProxy();

    void requestRanking(const InfoRequestData& request);
};

} // namespace zel
