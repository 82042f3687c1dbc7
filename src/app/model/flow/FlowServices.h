#pragma once

#include <QString>
#include <memory>

namespace zel {

class WaveSoundLoader;
class FlowErrorReporter;

// The two outside services the flows call: the word-sound loader at the end of a collection and
// the error reporter. Whoever provides them installs them here at start-up (tests install
// doubles); the flows hold them weakly, and a missing one is skipped with a log line.
class FlowServices {
public:
    FlowServices() = delete;

    static void setSoundLoader(std::weak_ptr<WaveSoundLoader> loader);
    static void setErrorReporter(std::weak_ptr<FlowErrorReporter> reporter);
    static void reset();

    static void addWave();
    static void sendError(const QString& first, const QString& second = {}, const QString& third = {});
};

} // namespace zel
