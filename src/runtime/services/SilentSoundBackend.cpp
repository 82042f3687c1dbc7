/*
 * Simulates playback with Clock timers. prepare() settles a clip's length and reports it through a
 * timer, play() starts another timer of that length, and its expiry drops the voice and calls the
 * ended handler. Clips and voices draw their ids from one counter that starts at 1, which leaves 0
 * free to mean that nothing was started.
 */
#include "runtime/services/SilentSoundBackend.h"

#include "runtime/core/Guarded.h"
#include "runtime/core/OwnerRef.h"

#include <QtEndian>

namespace rt {

qint64 SilentSoundBackend::wavLengthMs(const QByteArray& data) {
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") return -1;
    quint32 byteRate = 0;
    qint64 pos = 12;
    while (pos + 8 <= data.size()) {
        const QByteArray id = data.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(data.constData() + pos + 4);
        const qint64 body = pos + 8;
        if (id == "fmt " && size >= 12 && body + 12 <= data.size())
            byteRate = qFromLittleEndian<quint32>(data.constData() + body + 8);
        if (id == "data") {
            // Without a byte rate from an earlier "fmt " chunk there is no length to compute, and
            // the division below would be by zero.
            if (byteRate == 0) return -1;
            // A header may claim more bytes than are present; only those present count. With 88200
            // of them at 176400 bytes per second the result is 500 ms.
            const qint64 bytes = std::min<qint64>(size, data.size() - body);
            return bytes * 1000 / byteRate;
        }
        // RIFF chunks are padded to an even size: a chunk of 5 bytes moves the position by 6.
        pos = body + size + (size & 1);
    }
    return -1;
}

SoundBackend::ClipId SilentSoundBackend::prepare(const QByteArray& data, const QString& name,
                                                 std::function<void(bool, qint64)> done, const Trackable* owner) {
    const ClipId id = m_nextId++;
    const bool ok = !data.isEmpty() && !m_undecodable.contains(name);
    // A length set by name wins over the WAV header, and the default comes last; a negative value
    // counts as not set.
    qint64 length = m_lengths.value(name, -1);
    if (length < 0) length = wavLengthMs(data);
    if (length < 0) length = m_defaultLength;
    // A clip that fails still gets an id but is not stored, so play() on it returns 0.
    if (ok) m_clips.emplace(id, Clip{name, length});
    Clock::instance().setTimeout(m_prepareDelay, [done = std::move(done), ref = OwnerRef(owner), ok, length] {
        std::shared_ptr<const void> hold;
        if (done && ref.pin(hold)) runGuarded("sound load handler", [&] { done(ok, ok ? length : 0); });
    }, this);
    return id;
}

SoundBackend::VoiceId SilentSoundBackend::play(ClipId clip, double volume, std::function<void()> ended,
                                               const Trackable* owner) {
    auto found = m_clips.find(clip);
    if (found == m_clips.end()) return 0;
    const VoiceId id = m_nextId++;
    m_plays.append(Play{found->second.name, volume});
    TimerHandle timer = TimerHandle::timeout(static_cast<int>(found->second.length),
        [this, id, ended = std::move(ended), ref = OwnerRef(owner)] {
            // The voice goes first, so the handler already sees it as ended.
            m_voices.erase(id);
            std::shared_ptr<const void> hold;
            if (ended && ref.pin(hold)) runGuarded("sound end handler", ended);
        }, this);
    m_voices.emplace(id, Voice{std::move(timer), Clock::instance().now(), volume});
    return id;
}

double SilentSoundBackend::volumeOf(VoiceId voice) const {
    auto found = m_voices.find(voice);
    return found == m_voices.end() ? 0.0 : found->second.volume;
}

void SilentSoundBackend::setVolume(VoiceId voice, double volume) {
    auto found = m_voices.find(voice);
    if (found != m_voices.end()) found->second.volume = volume;
}

void SilentSoundBackend::stop(VoiceId voice) {
    auto found = m_voices.find(voice);
    if (found == m_voices.end()) return;
    m_voices.erase(found);
}

qint64 SilentSoundBackend::position(VoiceId voice) const {
    auto found = m_voices.find(voice);
    return found == m_voices.end() ? 0 : Clock::instance().now() - found->second.startedAt;
}

} // namespace rt
