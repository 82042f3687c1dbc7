/*
 * Picks the sound engine on first request and shares it from then on, until setInstance() puts
 * another in the slot.
 */
#include "runtime/services/SoundBackend.h"

#include "runtime/services/QtSoundBackend.h"
#include "runtime/services/ServiceSlot.h"
#include "runtime/services/SilentSoundBackend.h"

namespace rt {

SoundBackend& SoundBackend::instance() {
    // The reference owns nothing; callers that must outlast a setInstance() should hold
    // sharedInstance() instead.
    return *sharedInstance();
}

std::shared_ptr<SoundBackend> SoundBackend::sharedInstance() {
    return ServiceSlot<SoundBackend>::get([]() -> std::shared_ptr<SoundBackend> {
        if (qEnvironmentVariable("ZEL_SOUND_BACKEND").compare(QLatin1String("silent"), Qt::CaseInsensitive) == 0)
            return std::make_shared<SilentSoundBackend>();
        return std::make_shared<QtSoundBackend>();
    });
}

void SoundBackend::setInstance(std::shared_ptr<SoundBackend> backend) {
    ServiceSlot<SoundBackend>::set(std::move(backend));
}

} // namespace rt
