#pragma once

#include "app/ZelFacade.h"
#include "app/model/ZelCtrl.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/services/SilentSoundBackend.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>
#include <memory>

namespace zeltest {

// A phone run for the shared views: the run scope, silent sound that counts plays, a recorder of the
// notifications the views send, a headless stage and the UI driver on it.
class SharedViewFixture {
public:
    explicit SharedViewFixture(const QStringList& heard) {
        zel::ZelCtrl::gi().isMobile = true;
        zel::ZelCtrl::gi().appWid = 750;
        zel::ZelCtrl::gi().appHei = 1334;
        sound = std::make_shared<rt::SilentSoundBackend>();
        rt::SoundBackend::setInstance(sound);
        notes = std::make_shared<NoteRecorder>(heard);
        zel::ZelFacade::gi().registerMediator(notes);
    }

    void advance(qint64 ms) { run.advance(ms); }
    // Volumes of the plays of a packaged sound (by its file name).
    QList<double> playsOf(const QString& file) const {
        QList<double> volumes;
        for (const auto& play : sound->plays())
            if (play.name.contains(file)) volumes << play.volume;
        return volumes;
    }

    RunScope run; // first in, last out
    std::shared_ptr<rt::SilentSoundBackend> sound;
    std::shared_ptr<NoteRecorder> notes;
    rt::HeadlessStage host;
    UiDriver ui{host, run.clock()};
};

} // namespace zeltest
