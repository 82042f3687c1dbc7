#pragma once

#include "runtime/core/EventDispatcher.h"

#include <QList>
#include <QStringList>

namespace korvane7 {

// Subscribes one handler to several event types of one dispatcher, the last type first.
class MultiEventListener {
public:
    static QList<rt::ListenerId> add(rt::EventDispatcher& dispatcher, const rt::EventDispatcher::Handler& handler,
                                     const QStringList& types, const rt::Trackable* owner = nullptr);

    template <class T, class M>
    static void add(rt::EventDispatcher& dispatcher, T* owner, M method, const QStringList& types) {
        for (auto it = types.crbegin(); it != types.crend(); ++it)
            dispatcher.addEventListener(*it, owner, method);
    }
};

} // namespace korvane7
