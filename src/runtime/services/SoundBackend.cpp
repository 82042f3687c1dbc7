#include "runtime/services/SoundBackend.h"

#include "runtime/services/QtSoundBackend.h"
#include "runtime/services/SilentSoundBackend.h"

namespace rt {

namespace {
std::shared_ptr<SoundBackend>& currentBackend() {
    static std::shared_ptr<SoundBackend> backend;
    return backend;
}
} // namespace

SoundBackend& SoundBackend::instance() {
    return *sharedInstance();
}

std::shared_ptr<SoundBackend> SoundBackend::sharedInstance() {
    auto& backend = currentBackend();
    if (!backend) {
        if (qEnvironmentVariable("ZEL_SOUND_BACKEND").compare(QLatin1String("silent"), Qt::CaseInsensitive) == 0)
            backend = std::make_shared<SilentSoundBackend>();
        else
            backend = std::make_shared<QtSoundBackend>();
    }
    return backend;
}

void SoundBackend::setInstance(std::shared_ptr<SoundBackend> backend) {
    currentBackend() = std::move(backend);
}

} // namespace rt
