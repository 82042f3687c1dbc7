/*
 * Adds the same handler once for each listed type, walking the list backwards, so the returned ids
 * are reversed too: for A, B, C the first id is C's.
 */
#include "korvane7/event/MultiEventListener.h"

namespace korvane7 {

QList<rt::ListenerId> MultiEventListener::add(rt::EventDispatcher& dispatcher,
                                              const rt::EventDispatcher::Handler& handler,
                                              const QStringList& types, const rt::Trackable* owner) {
    QList<rt::ListenerId> ids;
    for (auto it = types.crbegin(); it != types.crend(); ++it)
        ids.append(dispatcher.addEventListener(*it, handler, owner));
    return ids;
}

} // namespace korvane7
