#pragma once

#include "runtime/core/Clock.h"
#include "standin/StandinService.h"
#include "support/FolderCopy.h"
#include "support/ScratchDir.h"

#include <QDateTime>
#include <QFile>
#include <memory>

namespace zeltest {

// The stand-in's store as its seeder leaves it, seeded once per test process and copied into a
// case's empty data folder, so that each case opens a store already seeded instead of seeding its
// own (the seed is most of a short end-to-end case). The seed carries the clock's time: the copy is
// only taken at the time the template was seeded at (every fresh run starts at the same time), else
// the case seeds its own.
class SeededStandinStore {
public:
    // Opens `service` on `options.dataDir` as StandinService::open does, from a copy of the seeded
    // store when the folder holds no store yet.
    static bool open(standin::StandinService& service, const standin::StandinService::Options& options) {
        if (!QFile::exists(standin::StandinService::storeFile(options.dataDir))) copyTemplate(options);
        return service.open(options);
    }

private:
    struct Template {
        ScratchDir dir;
        QDateTime seededAt;
        standin::StandinService::Options options;
        bool ok = false;
    };

    static void copyTemplate(const standin::StandinService::Options& options) {
        static std::unique_ptr<Template> made;
        const QDateTime now = rt::Clock::instance().currentDateTime();
        if (!made) {
            made = std::make_unique<Template>();
            made->seededAt = now;
            made->options = options;
            made->options.dataDir = made->dir.path();
            standin::StandinService seeding; // closed at the end of the block: the store's file is whole
            made->ok = made->dir.isValid() && seeding.open(made->options);
        }
        if (!made->ok || made->seededAt != now || made->options.makeSounds != options.makeSounds ||
            made->options.passwordIterations != options.passwordIterations)
            return;
        // A copy cut short is no store: the case seeds its own.
        if (!copyFolder(made->dir.path(), options.dataDir)) QFile::remove(standin::StandinService::storeFile(options.dataDir));
    }
};

} // namespace zeltest
