#pragma once

#include "app/model/flow/WaveSoundLoader.h"
#include "app/model/module/SoundData.h"
#include "runtime/core/TimerHandle.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/services/SoundChannel.h"

#include <QList>
#include <memory>

namespace zel {

// The word sounds of the running study: each wave's sounds are loaded as soon as the wave is
// collected, and a word is played by its word index. The end of a play is announced with one
// bubbling "soundComplete" event on this object, which the exercise templates wait for.
//
// Every play is announced exactly once: at the end of its sound, after 400 ms when there is
// nothing loaded to play, and at the latest 3000 ms after it started. A newer play takes over:
// the announcement of the one before it is dropped.
class WaveSounds : public rt::EventDispatcher, public WaveSoundLoader {
public:
    static inline const QString SOUND_COMPLETE = rt::SoundChannel::SOUND_COMPLETE;
    static constexpr int FALLBACK_MS = 3000;
    static constexpr int NO_SOUND_MS = 400;
    static constexpr double VOLUME = 1.0;

    WaveSounds() = default;

    static WaveSounds& gi();
    static std::shared_ptr<WaveSounds> shared();
    // Drops the instance (tests); the next gi() makes a fresh one.
    static void resetInstance();

    // Forgets every sound of the study so far.
    void init();
    // Starts loading the sounds of the wave in ZelCtrl's deckWave and marks the load started.
    void addWave() override;
    void findPlay(uint wordIdx);

    const QList<uint>& overlapCheck() const { return m_overlapCheck; }
    const QList<SoundData>& soundDataList() const { return m_soundDataList; }

private:
    void startLoad(SoundData& data);
    void playFrom(const std::shared_ptr<rt::Sound>& sound, quint64 play, bool announceEnd);
    void lookUp(uint wordIdx, quint64 play);
    void announceLater(int ms, quint64 play);
    void announce(quint64 play);
    void stopCurrent();

    QList<uint> m_overlapCheck;
    QList<SoundData> m_soundDataList;
    std::shared_ptr<rt::SoundChannel> m_channel;
    std::shared_ptr<rt::Sound> m_lookedUp; // a sound found by the lookup, kept while it plays
    rt::TimerHandle m_timeOut;
    quint64 m_play = 0;      // the latest play
    bool m_announced = true; // whether the latest play has been announced
};

} // namespace zel
