#pragma once

#include "runtime/core/OwnerRef.h"
#include "runtime/core/TimerHandle.h"
#include "runtime/services/SoundBackend.h"

#include <QObject>
#include <map>

class QMediaPlayer;

namespace rt {

// Sound on Qt Multimedia (mp3, wav, ogg: whatever the installed media backend decodes). Each voice
// is its own player reading the clip's bytes from memory, so voices of one clip overlap freely.
class QtSoundBackend final : public QObject, public SoundBackend, public Trackable {
    Q_OBJECT
public:
    QtSoundBackend();
    ~QtSoundBackend() override;

    ClipId prepare(const QByteArray& data, const QString& name, std::function<void(bool, qint64)> done,
                   const Trackable* owner) override;
    void release(ClipId clip) override;
    VoiceId play(ClipId clip, double volume, std::function<void()> ended, const Trackable* owner) override;
    void setVolume(VoiceId voice, double volume) override;
    void stop(VoiceId voice) override;
    qint64 position(VoiceId voice) const override;

private:
    struct Clip {
        QByteArray data;
        QString name;
        QMediaPlayer* probe = nullptr; // owned until the clip is known to decode or not
        TimerHandle guard;
        std::function<void(bool, qint64)> done;
        OwnerRef owner;
    };
    struct Voice {
        QMediaPlayer* player; // owned; its output and buffer are its children
        std::function<void()> ended;
        OwnerRef owner;
    };
    QMediaPlayer* makePlayer(const QByteArray& data, const QString& name, double volume);
    void probed(ClipId clip, bool ok, qint64 length);
    void voiceEnded(VoiceId voice);
    static void retire(QMediaPlayer*& player);

    std::map<ClipId, Clip> m_clips;
    std::map<VoiceId, Voice> m_voices;
    quint64 m_nextId = 1;
};

} // namespace rt
