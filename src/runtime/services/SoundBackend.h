#pragma once

#include "runtime/core/Trackable.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace rt {

// The audio engine under Sound and SoundChannel. The run uses the Qt Multimedia engine unless
// ZEL_SOUND_BACKEND=silent is set when it is first asked for (tests, machines without audio), or a
// backend is installed. Callbacks come later, never inside the call, and are skipped once their
// owner is gone.
class SoundBackend {
public:
    using ClipId = quint64;
    using VoiceId = quint64;

    virtual ~SoundBackend() = default;

    static SoundBackend& instance();
    static std::shared_ptr<SoundBackend> sharedInstance();
    static void setInstance(std::shared_ptr<SoundBackend> backend);

    // Makes `data` (a whole sound file; `name` hints its format) ready to play. `done(ok, lengthMs)`
    // reports whether it decodes.
    virtual ClipId prepare(const QByteArray& data, const QString& name, std::function<void(bool ok, qint64 lengthMs)> done,
                           const Trackable* owner) = 0;
    virtual void release(ClipId clip) = 0;

    // Starts a new voice of a prepared clip; `ended` runs when it ends on its own (never after stop).
    // 0 when no voice could be had: the play is skipped silently.
    virtual VoiceId play(ClipId clip, double volume, std::function<void()> ended, const Trackable* owner) = 0;
    virtual void setVolume(VoiceId voice, double volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual qint64 position(VoiceId voice) const = 0;
};

} // namespace rt
