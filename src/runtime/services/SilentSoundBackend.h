#pragma once

#include "runtime/core/TimerHandle.h"
#include "runtime/services/SoundBackend.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <map>

namespace rt {

// An audio engine that plays nothing but keeps time: a voice ends after the clip's length on the
// run's Clock, so tests drive sounds with the manual clock. The length of a WAV comes from its
// header; other data lasts `defaultLength` unless set by name. Empty data, or a name marked
// undecodable, fails to prepare.
class SilentSoundBackend final : public SoundBackend, public Trackable {
public:
    struct Play {
        QString name;
        double volume;
    };

    void setLength(const QString& name, qint64 ms) { m_lengths.insert(name, ms); }
    void setDefaultLength(qint64 ms) { m_defaultLength = ms; }
    void setUndecodable(const QString& name) { m_undecodable.insert(name); }
    // A delay before prepare reports, to test plays made while a sound is loading.
    void setPrepareDelay(int ms) { m_prepareDelay = ms; }

    const QList<Play>& plays() const { return m_plays; }
    int activeVoices() const { return static_cast<int>(m_voices.size()); }
    double volumeOf(VoiceId voice) const;

    // Milliseconds of a RIFF/WAVE file, or -1 when the data is not one.
    static qint64 wavLengthMs(const QByteArray& data);

    ClipId prepare(const QByteArray& data, const QString& name, std::function<void(bool, qint64)> done,
                   const Trackable* owner) override;
    void release(ClipId clip) override { m_clips.erase(clip); }
    VoiceId play(ClipId clip, double volume, std::function<void()> ended, const Trackable* owner) override;
    void setVolume(VoiceId voice, double volume) override;
    void stop(VoiceId voice) override;
    qint64 position(VoiceId voice) const override;

private:
    struct Clip {
        QString name;
        qint64 length;
    };
    struct Voice {
        TimerHandle timer;
        qint64 startedAt;
        double volume;
    };

    QHash<QString, qint64> m_lengths;
    QSet<QString> m_undecodable;
    qint64 m_defaultLength = 1000;
    int m_prepareDelay = 0;
    std::map<ClipId, Clip> m_clips;
    std::map<VoiceId, Voice> m_voices;
    QList<Play> m_plays;
    quint64 m_nextId = 1;
};

} // namespace rt
