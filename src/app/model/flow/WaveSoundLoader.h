#pragma once

namespace zel {

// What a flow asks of the word sounds when a wave has been collected: load the sounds of the
// cards now in the wave (and mark the load started). The word-sound singleton implements it.
class WaveSoundLoader {
public:
    virtual ~WaveSoundLoader() = default;
    virtual void addWave() = 0;
};

} // namespace zel
