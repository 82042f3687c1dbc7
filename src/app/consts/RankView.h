#pragma once

#include <QString>

namespace zel {

// Names of the ranking screen; the prefix has no underscore ("RankViewEVENT").
// Senders and listeners agree only through these texts, so each is an interface.
class RankView {
public:
    RankView() = delete;

    static inline const QString BASE = QStringLiteral("RankView");

    static inline const QString EVENT = QStringLiteral("RankViewEVENT");
    static inline const QString DISPOSE = QStringLiteral("RankViewDISPOSE");
    static inline const QString MAKE_RANKING = QStringLiteral("MAKE_RANKING");
    static inline const QString EVENT_GO_PREV = QStringLiteral("EVENT_GO_PREV");
    static inline const QString EVENT_GO_RANKING = QStringLiteral("EVENT_GO_RANKING");
    static inline const QString EVENT_GO_RANKING_TOTAL_TOP = QStringLiteral("EVENT_GO_RANKING_TOTAL_TOP");
    static inline const QString EVENT_GO_RANKING_TODAY_TOP = QStringLiteral("EVENT_GO_RANKING_TODAY_TOP");
    static inline const QString EVENT_GO_RANKING_WEEKLY_TOP = QStringLiteral("EVENT_GO_RANKING_WEEKLY_TOP");
    static inline const QString EVENT_GO_RANKING_TOTAL_ME = QStringLiteral("EVENT_GO_RANKING_TOTAL_ME");
    static inline const QString EVENT_GO_RANKING_TODAY_ME = QStringLiteral("EVENT_GO_RANKING_TODAY_ME");
    static inline const QString EVENT_GO_RANKING_WEEKLY_ME = QStringLiteral("EVENT_GO_RANKING_WEEKLY_ME");
};

} // namespace zel
