/*
 * Keeps one list for the whole process that ties a stage, held weakly, to the host of its native
 * fields, held strongly. Lookup and install both drop the entries of dead stages first and then
 * match by address.
 */
#include "runtime/services/NativeFieldHost.h"

#include "runtime/display/Stage.h"
#include "runtime/services/HeadlessNativeFieldHost.h"

#include <vector>

namespace rt {

namespace {
struct Entry {
    std::weak_ptr<Stage> stage;
    const Stage* address;
    std::shared_ptr<NativeFieldHost> host;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

void prune() {
    auto& list = entries();
    std::erase_if(list, [](const Entry& e) { return e.stage.expired(); });
}
} // namespace

std::shared_ptr<NativeFieldHost> NativeFieldHost::of(const std::shared_ptr<Stage>& stage) {
    if (!stage) return nullptr;
    // A new stage may be allocated where a dead one was; without pruning first it would match the
    // old entry and get that stage's host.
    prune();
    for (const Entry& e : entries())
        if (e.address == stage.get()) return e.host;
    auto host = std::make_shared<HeadlessNativeFieldHost>();
    entries().push_back(Entry{stage, stage.get(), host});
    return host;
}

void NativeFieldHost::install(const std::shared_ptr<Stage>& stage, std::shared_ptr<NativeFieldHost> host) {
    if (!stage) return;
    prune();
    auto& list = entries();
    std::erase_if(list, [&](const Entry& e) { return e.address == stage.get(); });
    if (host) list.push_back(Entry{stage, stage.get(), std::move(host)});
}

} // namespace rt
