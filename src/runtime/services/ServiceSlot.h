#pragma once

#include <memory>

namespace rt {

// The one instance of a service in a run: made on first use by the given maker (the real
// implementation), replaced by tests with a double.
template <class T>
class ServiceSlot {
public:
    template <class MakeDefault>
    static std::shared_ptr<T> get(MakeDefault makeDefault) {
        auto& service = slot();
        if (!service) service = makeDefault();
        return service;
    }
    static void set(std::shared_ptr<T> service) { slot() = std::move(service); }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> service;
        return service;
    }
};

} // namespace rt
