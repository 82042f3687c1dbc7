/*
 * Takes one voice of a backend through states that only move forward: waiting, playing, then ended
 * or stopped. The backend and the Sound are held weakly, so a channel keeps neither alive, and
 * voice 0 means there is no voice to control. Ending and stopping both report to the Sound through
 * channelDone(), but only ending dispatches the event.
 */
#include "runtime/services/SoundChannel.h"

#include "runtime/core/Clock.h"
#include "runtime/services/Sound.h"

namespace rt {

SoundChannel::~SoundChannel() {
    if (m_state == State::Playing)
        if (auto backend = m_backend.lock()) backend->stop(m_voice);
}

void SoundChannel::start(const std::shared_ptr<SoundBackend>& backend, SoundBackend::ClipId clip) {
    // A channel stopped while its sound was loading stays silent when the load ends.
    if (m_state != State::Waiting) return;
    if (!backend) {
        endSilently();
        return;
    }
    m_backend = backend;
    m_voice = backend->play(clip, m_volume, [this] { ended(); }, this);
    if (m_voice == 0) {
        endSilently();
        return;
    }
    m_state = State::Playing;
}

void SoundChannel::endSilently() {
    if (m_state != State::Waiting && m_state != State::Playing) return;
    // Playing with voice 0 lets ended() accept the timeout, while a stop() made before it fires
    // turns that call into a no-op.
    m_state = State::Playing;
    Clock::instance().setTimeout(0, [this] { ended(); }, this);
}

void SoundChannel::ended() {
    if (m_state != State::Playing) return;
    // The state changes before channelDone(), so a stop() called from there returns at once.
    m_state = State::Ended;
    m_voice = 0;
    auto self = sharedAs<SoundChannel>(); // the sound may let go of its last reference below
    if (auto sound = m_sound.lock()) sound->channelDone(this);
    dispatchEvent(SOUND_COMPLETE);
}

void SoundChannel::stop() {
    if (m_state == State::Ended || m_state == State::Stopped) return;
    if (m_state == State::Playing && m_voice)
        if (auto backend = m_backend.lock()) backend->stop(m_voice);
    m_state = State::Stopped;
    m_voice = 0;
    if (auto sound = m_sound.lock()) sound->channelDone(this);
}

void SoundChannel::setVolume(double volume) {
    m_volume = volume;
    if (m_state == State::Playing && m_voice)
        if (auto backend = m_backend.lock()) backend->setVolume(m_voice, volume);
}

qint64 SoundChannel::position() const {
    if (m_state != State::Playing || !m_voice) return 0;
    auto backend = m_backend.lock();
    return backend ? backend->position(m_voice) : 0;
}

} // namespace rt
