#include "runtime/services/QtSoundBackend.h"

#include "runtime/core/Guarded.h"
#include "runtime/core/OwnerRef.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace rt {

namespace {
// A media backend that neither loads nor fails would leave a sound loading for ever.
constexpr int PROBE_LIMIT_MS = 5000;

QUrl hintFor(const QString& name) {
    const QUrl url(name);
    return url.scheme().size() > 1 ? url : QUrl::fromLocalFile(name);
}
} // namespace

QtSoundBackend::QtSoundBackend() {
    // The FFmpeg media backend decodes from memory reliably; the GStreamer one crashes on creating a
    // player on machines that lack some of its plugins. A choice made in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QtSoundBackend::~QtSoundBackend() {
    for (auto& [id, clip] : m_clips) retire(clip.probe);
    for (auto& [id, voice] : m_voices) retire(voice.player);
}

void QtSoundBackend::retire(QMediaPlayer*& player) {
    if (!player) return;
    player->disconnect();
    player->stop();
    player->deleteLater(); // never inside its own signal
    player = nullptr;
}

QMediaPlayer* QtSoundBackend::makePlayer(const QByteArray& data, const QString& name, double volume) {
    auto* player = new QMediaPlayer(this);
    auto* output = new QAudioOutput(player);
    output->setVolume(static_cast<float>(volume));
    player->setAudioOutput(output);
    auto* buffer = new QBuffer(player);
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    player->setSourceDevice(buffer, hintFor(name));
    return player;
}

SoundBackend::ClipId QtSoundBackend::prepare(const QByteArray& data, const QString& name,
                                             std::function<void(bool, qint64)> done, const Trackable* owner) {
    const ClipId id = m_nextId++;
    Clip& clip = m_clips[id];
    clip.data = data;
    clip.name = name;
    clip.done = std::move(done);
    clip.owner = OwnerRef(owner);
    if (data.isEmpty()) {
        clip.guard = TimerHandle::timeout(0, [this, id] { probed(id, false, 0); }, this);
        return id;
    }
    clip.probe = makePlayer(data, name, 0.0);
    connect(clip.probe, &QMediaPlayer::mediaStatusChanged, this, [this, id](QMediaPlayer::MediaStatus status) {
        auto found = m_clips.find(id);
        if (found == m_clips.end() || !found->second.probe) return;
        QMediaPlayer* probe = found->second.probe;
        // Junk may pass for a stream of some format; without an audio track it is no sound.
        if (status == QMediaPlayer::LoadedMedia) probed(id, probe->hasAudio(), probe->duration());
        else if (status == QMediaPlayer::InvalidMedia) probed(id, false, 0);
    });
    connect(clip.probe, &QMediaPlayer::errorOccurred, this, [this, id] { probed(id, false, 0); });
    clip.guard = TimerHandle::timeout(PROBE_LIMIT_MS, [this, id] { probed(id, false, 0); }, this);
    return id;
}

void QtSoundBackend::probed(ClipId id, bool ok, qint64 length) {
    auto found = m_clips.find(id);
    if (found == m_clips.end() || !found->second.done) return;
    Clip& clip = found->second;
    retire(clip.probe);
    clip.guard.reset();
    auto done = std::move(clip.done);
    clip.done = nullptr;
    const OwnerRef owner = clip.owner;
    if (!ok) m_clips.erase(found);
    std::shared_ptr<const void> hold;
    if (owner.pin(hold)) runGuarded("sound load handler", [&] { done(ok, ok ? std::max<qint64>(length, 0) : 0); });
}

void QtSoundBackend::release(ClipId id) {
    auto found = m_clips.find(id);
    if (found == m_clips.end()) return;
    retire(found->second.probe);
    m_clips.erase(found);
}

SoundBackend::VoiceId QtSoundBackend::play(ClipId clipId, double volume, std::function<void()> ended,
                                           const Trackable* owner) {
    auto found = m_clips.find(clipId);
    if (found == m_clips.end() || found->second.done) return 0; // unknown or not ready
    // Without an output device the media backend of Qt 6.4 writes to a sink that does not exist.
    if (QMediaDevices::defaultAudioOutput().isNull()) return 0;
    const VoiceId id = m_nextId++;
    QMediaPlayer* player = makePlayer(found->second.data, found->second.name, volume);
    m_voices.emplace(id, Voice{player, std::move(ended), OwnerRef(owner)});
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, id](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) voiceEnded(id);
    });
    // No output device or a decoding fault mid-way: the voice ends, silently.
    connect(player, &QMediaPlayer::errorOccurred, this, [this, id] { voiceEnded(id); });
    player->play();
    return id;
}

void QtSoundBackend::voiceEnded(VoiceId id) {
    auto found = m_voices.find(id);
    if (found == m_voices.end()) return;
    Voice voice = std::move(found->second);
    m_voices.erase(found);
    retire(voice.player);
    std::shared_ptr<const void> hold;
    if (voice.ended && voice.owner.pin(hold)) runGuarded("sound end handler", voice.ended);
}

void QtSoundBackend::setVolume(VoiceId id, double volume) {
    auto found = m_voices.find(id);
    if (found != m_voices.end() && found->second.player->audioOutput())
        found->second.player->audioOutput()->setVolume(static_cast<float>(volume));
}

void QtSoundBackend::stop(VoiceId id) {
    auto found = m_voices.find(id);
    if (found == m_voices.end()) return;
    retire(found->second.player);
    m_voices.erase(found);
}

qint64 QtSoundBackend::position(VoiceId id) const {
    auto found = m_voices.find(id);
    return found == m_voices.end() ? 0 : found->second.player->position();
}

} // namespace rt
