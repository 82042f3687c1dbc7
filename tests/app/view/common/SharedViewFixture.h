#pragma once

#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/PopupMsg.h"
#include "app/view/common/SoundEffect.h"
#include "mvc/Facade.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/services/SilentSoundBackend.h"
#include "support/ManualClockScope.h"
#include "support/NoteRecorder.h"

#include <QtTest>
#include <memory>

namespace zeltest {

// A phone run for one view under test: manual clock, silent sound that counts plays, an empty
// facade with a recorder of the notifications a view sends, and a headless stage.
class SharedViewFixture {
public:
    explicit SharedViewFixture(const QStringList& heard) {
        rt::SymbolLibrary::instance().loadAll();
        mvc::Facade::reset();
        zel::ZelCtrl::resetForTests();
        zel::ZelCtrl::gi().isMobile = true;
        zel::ZelCtrl::gi().appWid = 750;
        zel::ZelCtrl::gi().appHei = 1334;
        zel::PopupMsg::resetForTests();
        zel::SoundEffect::resetCacheForTests();
        sound = std::make_shared<rt::SilentSoundBackend>();
        rt::SoundBackend::setInstance(sound);
        notes = std::make_shared<NoteRecorder>(heard);
        zel::ZelFacade::gi().registerMediator(notes);
    }
    ~SharedViewFixture() {
        host.reset();
        mvc::Facade::reset();
        zel::SoundEffect::resetCacheForTests();
        rt::SoundBackend::setInstance(nullptr);
    }

    void advance(qint64 ms) { clock->advance(ms); }
    // Plays of a packaged sound (by the start of its file name), with their volumes.
    QList<double> playsOf(const QString& file) const {
        QList<double> volumes;
        for (const auto& play : sound->plays())
            if (play.name.contains(file)) volumes << play.volume;
        return volumes;
    }
    static QPointF centreOf(const rt::DisplayObjectPtr& object) { return object->getBounds(nullptr).center(); }

    ManualClockScope clock;
    std::shared_ptr<rt::SilentSoundBackend> sound;
    std::shared_ptr<NoteRecorder> notes;
    std::unique_ptr<rt::HeadlessStage> host = std::make_unique<rt::HeadlessStage>();
};

} // namespace zeltest
