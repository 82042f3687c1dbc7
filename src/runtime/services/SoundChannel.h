#pragma once

#include "runtime/core/EventDispatcher.h"
#include "runtime/services/SoundBackend.h"

namespace rt {

class Sound;

// One play of a Sound. It dispatches "soundComplete" when the sound ends on its own (never after
// stop()). A play asked for while its sound is still loading starts when the load ends; a play of
// a sound that cannot be loaded is silent and completes on the next turn.
class SoundChannel : public EventDispatcher {
public:
    static inline const QString SOUND_COMPLETE = QStringLiteral("soundComplete");
    enum class State { Waiting, Playing, Ended, Stopped };

    explicit SoundChannel(double volume) : m_volume(volume) {}
    ~SoundChannel() override;

    void stop();
    double volume() const { return m_volume; }
    void setVolume(double volume);
    State state() const { return m_state; }
    bool isPlaying() const { return m_state == State::Playing; }
    // Milliseconds since the play started.
    qint64 position() const;

private:
    friend class Sound;
    void start(const std::shared_ptr<SoundBackend>& backend, SoundBackend::ClipId clip);
    void endSilently();
    void ended();

    double m_volume;
    State m_state = State::Waiting;
    SoundBackend::VoiceId m_voice = 0;
    std::weak_ptr<SoundBackend> m_backend;
    std::weak_ptr<Sound> m_sound;
};

} // namespace rt
