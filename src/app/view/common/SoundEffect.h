#pragma once

#include "runtime/core/TimerHandle.h"
#include "runtime/core/EventDispatcher.h"

#include <QString>
#include <memory>

namespace rt {
class Sound;
class SoundChannel;
}

namespace zel {

// The short interface sounds of the app (clicks, right and wrong answers, pops, ticks, jingles,
// coins). Any view plays one with the static play(); a view that must cut its sound short when it
// closes holds an instance of its own and stops it.
//
// The sound constants are the sounds' logical paths, which also name them in the cache; the files
// themselves are packaged as ":/sounds/<name>.wav" (see scripts/make-sounds).
class SoundEffect : public rt::EventDispatcher {
public:
    static inline const QString BASE = QStringLiteral("src/sound/");
    static inline const QString CLICK = BASE + QStringLiteral("sndClick.mp3");
    static inline const QString CORRECT_ANSWER = BASE + QStringLiteral("sndChime1.mp3");
    static inline const QString WRONG_ANSWER = BASE + QStringLiteral("horn1.mp3");
    static inline const QString CARD_MOTION = BASE + QStringLiteral("sndCardSweep.mp3");
    static inline const QString NOTICE = BASE + QStringLiteral("sndModalEffect.mp3");
    static inline const QString BUBBLE_POP = BASE + QStringLiteral("sndBubble.mp3");
    static inline const QString BUBBLE_POP2 = BASE + QStringLiteral("sndBubble2.mp3");
    static inline const QString TIME_COUNT = BASE + QStringLiteral("sndChime2.mp3");
    static inline const QString LEVEL_UP = BASE + QStringLiteral("levelup.mp3");
    static inline const QString TYPING = BASE + QStringLiteral("typing1.mp3");
    static inline const QString TYPING2 = BASE + QStringLiteral("typing2.mp3");
    static inline const QString CLAPS = BASE + QStringLiteral("claps.mp3");
    static inline const QString TRY_AGAIN = BASE + QStringLiteral("uhoh.mp3");
    static inline const QString MASTER_STAMP = BASE + QStringLiteral("stamp.mp3");
    static inline const QString COIN_BGM = BASE + QStringLiteral("coin_bgm.mp3");
    static inline const QString COIN_EFFECT = BASE + QStringLiteral("coin_effect.mp3");

    // Plays the cached sound of `path` after `delay` ms (0: right after the current event, never
    // within the call). The first play of a path fixes its volume for the rest of the run.
    static void play(const QString& path, int delay = 0, double volume = 1.0);
    // The packaged file of a logical path.
    static QString packagedFile(const QString& path);
    // Empties the cache (tests start from a fresh run).
    static void resetCacheForTests();
    static int cacheSize();

    // An instance of its own, outside the cache; a non-empty path starts loading at once.
    explicit SoundEffect(const QString& path = {}, int loop = 0, double volume = 1.0);
    ~SoundEffect() override;

    // Plays from the start, once, on a new channel (an earlier play keeps sounding).
    void play();
    // No more repeats, and the latest channel stopped and forgotten.
    void stop();

    double volume() const { return m_volume; }
    void setVolume(double volume) { m_volume = volume; }
    const QString& type() const { return m_type; }
    int loop() const { return m_loop; }
    int delay() const { return m_delay; }
    void setDelay(int ms) { m_delay = ms; }
    const std::shared_ptr<rt::SoundChannel>& channel() const { return m_channel; }

private:
    void onSoundComplete();
    void clearRepeat();

    QString m_type;
    std::shared_ptr<rt::Sound> m_sound;
    std::shared_ptr<rt::SoundChannel> m_channel;
    double m_volume;
    int m_loop;
    int m_delay = 0;
    rt::TimerHandle m_repeat;
};

} // namespace zel
