#pragma once

#include <QString>

namespace zel {

// Names of the study statistics; the prefix has no underscore ("InfoViewDISPOSE").
// Senders and listeners agree only through these texts, so each is an interface.
class InfoView {
public:
    InfoView() = delete;

    static inline const QString BASE = QStringLiteral("InfoView");

    static inline const QString EVENT = QStringLiteral("InfoViewEVENT");
    static inline const QString DISPOSE = QStringLiteral("InfoViewDISPOSE");
    static inline const QString MAKE_INFO = QStringLiteral("MAKE_INFO");
    static inline const QString MAKE_RANKING = QStringLiteral("MAKE_RANKING");
    static inline const QString EVENT_GO_PREV = QStringLiteral("EVENT_GO_PREV");
    static inline const QString EVENT_GO_RANKING = QStringLiteral("EVENT_GO_RANKING");
    static inline const QString EVENT_GO_RANKING_TOTAL_TOP = QStringLiteral("EVENT_GO_RANKING_TOTAL_TOP");
    static inline const QString EVENT_GO_RANKING_TODAY_TOP = QStringLiteral("EVENT_GO_RANKING_TODAY_TOP");
    static inline const QString EVENT_GO_RANKING_TOTAL_ME = QStringLiteral("EVENT_GO_RANKING_TOTAL_ME");
    static inline const QString EVENT_GO_RANKING_TODAY_ME = QStringLiteral("EVENT_GO_RANKING_TODAY_ME");
    static inline const QString EVENT_GO_INFO = QStringLiteral("EVENT_GO_INFO");
};

} // namespace zel
