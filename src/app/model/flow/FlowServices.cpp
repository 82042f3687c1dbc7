/*
 * Keeps one pair of weak pointers for the whole program and passes the flows' calls on through
 * them. Each call locks its pointer first, so the service stays alive until the call returns; an
 * empty or expired pointer leads to a log line instead.
 */
#include "app/model/flow/FlowServices.h"

#include "app/model/flow/FlowErrorReporter.h"
#include "app/model/flow/WaveSoundLoader.h"
#include "korvane7/system/Log.h"

namespace zel {

namespace {

struct Installed {
    std::weak_ptr<WaveSoundLoader> soundLoader;
    std::weak_ptr<FlowErrorReporter> errorReporter;
};

Installed& installed() {
    static Installed services;
    return services;
}

} // namespace

void FlowServices::setSoundLoader(std::weak_ptr<WaveSoundLoader> loader) { installed().soundLoader = std::move(loader); }

void FlowServices::setErrorReporter(std::weak_ptr<FlowErrorReporter> reporter) {
    installed().errorReporter = std::move(reporter);
}

void FlowServices::reset() { installed() = {}; }

void FlowServices::addWave() {
    if (auto loader = installed().soundLoader.lock())
        loader->addWave();
    else
        korvane7::Log::send(QStringLiteral("Flow: no word-sound loader; the wave's sounds are not loaded"));
}

// Without a reporter only the first text reaches the log; the second and third are dropped.
void FlowServices::sendError(const QString& first, const QString& second, const QString& third) {
    if (auto reporter = installed().errorReporter.lock())
        reporter->sendError(first, second, third);
    else
        korvane7::Log::send(QStringLiteral("Flow: no error reporter for: ") + first);
}

} // namespace zel
