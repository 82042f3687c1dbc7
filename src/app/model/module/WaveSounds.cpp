/*
 * Loads the sounds of each wave, plays one by word index and announces its end. addWave() fills
 * the list that findPlay() searches; a word without a playable sound goes to lookUp(), which asks
 * the service. Each play takes a new number from m_play and hands it to its callbacks, and
 * announce() drops those whose number is no longer the latest. The timer, the channel and the
 * lookup may all report the same play, so m_announced lets only the first through.
 */
#include "app/model/module/WaveSounds.h"

#include "app/consts/UrlList.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/AppLogSender.h"
#include "app/model/module/ServiceRequest.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/system/Log.h"

namespace zel {

namespace {
std::shared_ptr<WaveSounds>& instanceSlot() {
    static std::shared_ptr<WaveSounds> instance;
    return instance;
}
} // namespace

WaveSounds& WaveSounds::gi() { return *shared(); }

std::shared_ptr<WaveSounds> WaveSounds::shared() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_shared<WaveSounds>();
    return slot;
}

void WaveSounds::resetInstance() {
    // Cleared before it is released, because other holders of the shared pointer may keep the
    // object alive with a sound still playing.
    if (auto& slot = instanceSlot()) {
        slot->init();
        slot.reset();
    }
}

void WaveSounds::init() {
    stopCurrent();
    m_timeOut.reset();
    m_announced = true;
    // Outdates a lookup still on its way, whose reply would otherwise start a sound after the
    // reset.
    ++m_play;
    for (SoundData& data : m_soundDataList)
        if (data.sound) data.sound->removeListenersOf(this);
    m_overlapCheck.clear();
    m_soundDataList.clear();
}

void WaveSounds::addWave() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (ctrl.isReviewWave() && !ctrl.isFirstWave) {
        ctrl.isSoundLoadComplete = true;
        return;
    }
    ctrl.isSoundLoadComplete = false;
    const WordCardList& wave = *ctrl.deckWave;
    for (qsizetype i = wave.size() - 1; i >= 0; --i) {
        const WordCardPtr& card = wave.at(i);
        // Runs from the last card to the first and takes each word once: words 7, 9, 7 load 7,
        // then 9, and skip the first card.
        if (!card || card->soundUrl.isEmpty() || m_overlapCheck.contains(card->wIdx)) continue;
        m_overlapCheck.append(card->wIdx);
        SoundData data;
        data.setData(card->wIdx, std::make_shared<rt::Sound>(), card->soundUrl, card->soundIdx);
        m_soundDataList.append(data);
        startLoad(m_soundDataList.last());
    }
    ctrl.isSoundLoadComplete = true;
}

void WaveSounds::startLoad(SoundData& data) {
    // Weak, because the listeners are stored on the sound itself and a shared pointer in them
    // would keep it alive for good.
    const std::weak_ptr<rt::Sound> weak = data.sound;
    const QString url = data.soundUrl;
    data.sound->addEventListener(
        rt::Event::COMPLETE, [weak, this](rt::Event&) { if (auto s = weak.lock()) s->removeListenersOf(this); }, this);
    data.sound->addEventListener(
        rt::Sound::IO_ERROR,
        [weak, url, this](rt::Event&) {
            korvane7::Log::send(url);
            korvane7::Log::send(QStringLiteral("IO"));
            if (auto s = weak.lock()) s->removeListenersOf(this);
        },
        this);
    data.sound->load(url);
}

void WaveSounds::findPlay(uint wordIdx) {
    const quint64 play = ++m_play;
    m_announced = false;
    // Set before the sound is looked for, so it also covers a lookup that never answers or a sound
    // that gets no channel. A sound longer than this is announced while it still plays.
    m_timeOut = rt::TimerHandle::timeout(FALLBACK_MS, [this, play] { announce(play); }, this);

    for (qsizetype i = m_soundDataList.size() - 1; i >= 0; --i) {
        const SoundData& data = m_soundDataList.at(i);
        if (data.wordIdx != wordIdx) continue;
        stopCurrent();
        if (!data.sound || data.sound->length() == 0) {
            // Nothing of it to play (still loading, or the load failed): ask the service for it.
            lookUp(wordIdx, play);
            // Does not wait for the lookup. A sound found later still plays if no newer play has
            // begun, but its end is not announced a second time.
            announceLater(NO_SOUND_MS, play);
        } else {
            playFrom(data.sound, play, true);
        }
        return;
    }
    lookUp(wordIdx, play);
}

void WaveSounds::playFrom(const std::shared_ptr<rt::Sound>& sound, quint64 play, bool announceEnd) {
    m_channel = sound->play(VOLUME);
    // Without a channel no end will be reported, and the announcement is left to the timer of
    // findPlay().
    if (!m_channel || !announceEnd) return;
    m_channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, [this, play](rt::Event&) { announce(play); }, this);
}

void WaveSounds::lookUp(uint wordIdx, quint64 play) {
    ServiceRequest(UrlList::SEARCH_SOUND)
        .set(QStringLiteral("LessonItemIdx"), wordIdx)
        .dated()
        .send(*this, ReplyOwner::DroppedWhenGone, [play](WaveSounds& self, const ServiceReply& reply) {
            const korvane7::JsonReader row = reply[QStringLiteral("Table")][0];
            if (row.isObject()) {
                // A newer play (or a new study) has taken over: this word is no longer the one to hear.
                if (play != self.m_play) return;
                self.m_lookedUp = std::make_shared<rt::Sound>();
                self.m_lookedUp->load(WordCardData::getSoundUrl(row[QStringLiteral("Sound")].asText()));
                self.playFrom(self.m_lookedUp, play, true);
                return;
            }
            if (ZelCtrl::gi().isSendSoundErr) AppLogSender::gi().sendError(QStringLiteral("failLOADsound"));
            self.announceLater(NO_SOUND_MS, play);
        });
}

void WaveSounds::announceLater(int ms, quint64 play) {
    rt::Clock::instance().setTimeout(ms, [this, play] { announce(play); }, this);
}

void WaveSounds::announce(quint64 play) {
    // If play 4 ends after play 5 has begun, 4 differs from m_play and nothing is sent.
    if (play != m_play || m_announced) return;
    // Flag and timer are settled before the event goes out: a listener may call findPlay() at
    // once, and doing this afterwards would mark the new play as announced and cancel its timer.
    m_announced = true;
    m_timeOut.reset();
    dispatchEvent(SOUND_COMPLETE, true);
}

void WaveSounds::stopCurrent() {
    if (!m_channel) return;
    // Listeners go first, so nothing the channel still sends while stopping can count as the end
    // of a play.
    m_channel->removeListenersOf(this);
    m_channel->stop();
    m_channel.reset();
}

} // namespace zel
