#pragma once

#include "runtime/core/EventDispatcher.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/SoundBackend.h"
#include "runtime/services/SoundChannel.h"

#include <vector>

namespace rt {

// A sound loaded from a file of the storage folder (relative name), an absolute path, a resource
// (":/sounds/...") or an http/https address, and played on any number of channels at once.
// Dispatches "complete" when it can play and "ioError" when it cannot (missing, empty, not
// decodable); either comes later, never inside load(). Hold it by shared_ptr: plays made while it
// loads are kept by it until they start.
class Sound : public EventDispatcher {
public:
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    enum class State { Empty, Loading, Loaded, Failed };

    Sound() = default;
    ~Sound() override;

    void load(const QString& source);
    // A new channel playing the sound from its start; see SoundChannel for plays before the load ends.
    std::shared_ptr<SoundChannel> play(double volume = 1.0);
    // Stops every channel of this sound and any load in progress.
    void close();

    State state() const { return m_state; }
    const QString& source() const { return m_source; }
    // Milliseconds; 0 until loaded and when the load failed.
    qint64 length() const { return m_length; }

private:
    friend class SoundChannel;
    void decode(const QByteArray& data);
    void decoded(qint64 length);
    void fail();
    void channelDone(SoundChannel* channel);
    void releaseClip();
    void cancelFetch();

    State m_state = State::Empty;
    QString m_source;
    qint64 m_length = 0;
    quint64 m_generation = 0; // a newer load() makes the answers of an older one stale
    SoundBackend::ClipId m_clip = 0;
    std::weak_ptr<SoundBackend> m_backend;
    HttpCallId m_call = 0;
    std::weak_ptr<HttpClient> m_client; // the client of the address being fetched
    std::vector<std::shared_ptr<SoundChannel>> m_channels; // waiting or playing
};

} // namespace rt
