#pragma once

#include "runtime/services/Sound.h"

#include <QString>
#include <memory>

namespace zel {

// One preloaded word sound: the card's word index, the sound loading from its address, and the
// sound's name as the word row gives it.
struct SoundData {
    uint wordIdx = 0;
    std::shared_ptr<rt::Sound> sound;
    QString soundUrl;
    QString soundIdx;

    void setData(uint idx = 0, std::shared_ptr<rt::Sound> s = {}, QString url = {}, QString name = {}) {
        wordIdx = idx;
        sound = std::move(s);
        soundUrl = std::move(url);
        soundIdx = std::move(name);
    }
};

} // namespace zel
