#pragma once

#include "runtime/core/EventDispatcher.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace zel {

// The listeners a view puts on other objects, taken off together: each one is kept with its
// dispatcher, so a view writes its wiring once and no removal can miss its pair.
//
//     m_wired.on(m_okBtn, rt::MouseEvent::CLICK, this, &Page::onOk);
//     ...
//     m_wired.clear();   // every listener off; the set's end does the same
//
// A dispatcher that is gone by then is skipped.
class ListenerSet {
public:
    ListenerSet() = default;
    ~ListenerSet() { clear(); }
    ListenerSet(const ListenerSet&) = delete;
    ListenerSet& operator=(const ListenerSet&) = delete;

    template <class Target, class T, class M>
    void on(const std::shared_ptr<Target>& target, const QString& type, T* owner, M method) {
        if (!target) return;
        target->addEventListener(type, owner, method);
        std::weak_ptr<rt::EventDispatcher> weak = target;
        m_offs.push_back([weak, type, owner, method] {
            if (const auto alive = weak.lock()) alive->removeEventListener(type, owner, method);
        });
    }

    // A lambda, tied to the life of `owner`.
    template <class Target>
    void on(const std::shared_ptr<Target>& target, const QString& type, rt::EventDispatcher::Handler handler,
            const rt::Trackable* owner) {
        if (!target) return;
        const rt::ListenerId id = target->addEventListener(type, std::move(handler), owner);
        std::weak_ptr<rt::EventDispatcher> weak = target;
        m_offs.push_back([weak, id] {
            if (const auto alive = weak.lock()) alive->removeEventListener(id);
        });
    }

    void clear();
    bool isEmpty() const { return m_offs.empty(); }

private:
    std::vector<std::function<void()>> m_offs;
};

} // namespace zel
