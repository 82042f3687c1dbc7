/*
 * Plays packaged sounds by path. The static play() keeps one SoundEffect for each path in a cache,
 * so later calls reuse the loaded sound, and starts it after the delay. The member play() opens a
 * channel and listens for its end, where onSoundComplete() decides whether to repeat.
 */
#include "app/view/common/SoundEffect.h"

#include "runtime/services/Sound.h"
#include "runtime/services/SoundChannel.h"

#include <QFileInfo>
#include <vector>

namespace zel {

namespace {
std::vector<std::shared_ptr<SoundEffect>>& cache() {
    static std::vector<std::shared_ptr<SoundEffect>> sounds;
    return sounds;
}
} // namespace

void SoundEffect::play(const QString& path, int delay, double volume) {
    auto& sounds = cache();
    std::shared_ptr<SoundEffect> effect;
    for (auto it = sounds.rbegin(); it != sounds.rend(); ++it) {
        if ((*it)->type() == path) {
            effect = *it;
            break;
        }
    }
    if (!effect) {
        effect = std::make_shared<SoundEffect>(path, 0, volume);
        sounds.push_back(effect);
    }
    // The timer does not own the sound: if the cache is cleared during the delay, nothing plays.
    std::weak_ptr<SoundEffect> weak = effect;
    rt::Clock::instance().setTimeout(delay, [weak] {
        if (auto sound = weak.lock()) sound->play();
    });
}

QString SoundEffect::packagedFile(const QString& path) {
    // Folders and the last suffix are dropped: "a/b.c.mp3" becomes ":/sounds/b.c.wav".
    return QStringLiteral(":/sounds/") + QFileInfo(path).completeBaseName() + QStringLiteral(".wav");
}

void SoundEffect::resetCacheForTests() {
    cache().clear();
}

int SoundEffect::cacheSize() {
    return static_cast<int>(cache().size());
}

SoundEffect::SoundEffect(const QString& path, int loop, double volume) : m_type(path), m_volume(volume), m_loop(loop) {
    // An empty path leaves m_sound null, and play() then does nothing.
    if (path.isEmpty()) return;
    m_sound = std::make_shared<rt::Sound>();
    m_sound->load(packagedFile(path));
}

SoundEffect::~SoundEffect() {
    clearRepeat();
}

void SoundEffect::clearRepeat() {
    m_repeat.reset();
}

void SoundEffect::play() {
    if (!m_sound) return;
    m_channel = m_sound->play(m_volume);
    if (m_channel)
        m_channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &SoundEffect::onSoundComplete);
}

void SoundEffect::stop() {
    m_loop = 0;
    clearRepeat();
    if (m_channel) {
        m_channel->removeEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &SoundEffect::onSoundComplete);
        m_channel->stop();
        m_channel.reset();
    }
}

void SoundEffect::onSoundComplete() {
    // A loop of 3 plays three times in all, the count going 2, 1, 0. A negative loop is not
    // counted down and repeats until stop().
    if (m_loop > 0) --m_loop;
    if (m_loop == 0) return;
    if (m_delay > 0) {
        m_repeat = rt::TimerHandle::timeout(m_delay, [this] { play(); }, this);
    } else {
        play();
    }
}

} // namespace zel
