#pragma once

#include "app/ZelConst.h"
#include "app/consts/DeckType.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/PopupMsg.h"
#include "app/model/StudyProxy.h"
#include "app/model/SystemProxy.h"
#include "app/model/flow/FlowServices.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/WaveSounds.h"
#include "support/NoteRecorder.h"
#include "support/ScriptedService.h"
#include "korvane7/net/DataSubway.h"
#include "support/RunScope.h"

#include <QUrlQuery>
#include <memory>

namespace zeltest {

// One study's surroundings for a test: a fresh run (RunScope: manual clock, facade, global state)
// with a scripted service, the session and study proxies registered, and a recorder of the
// notifications named.
struct StudyFixture {
    explicit StudyFixture(const QStringList& heard) {
        zel::ZelFacade::gi();
        system = std::make_shared<zel::SystemProxy>();
        proxy = std::make_shared<zel::StudyProxy>();
        mvc::Facade::instance().registerProxy(system);
        mvc::Facade::instance().registerProxy(proxy);
        notes = zeltest::NoteRecorder::install(heard);
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.memIdx = 1001;
        ctrl.appCode = 424242;
    }
    ~StudyFixture() { RunScope::resetGlobals(); }
    StudyFixture(const StudyFixture&) = delete;
    StudyFixture& operator=(const StudyFixture&) = delete;

    void run(qint64 ms = 10) { clock->advance(ms); }

    // The variable `name` of the last request to `page`.
    QString sent(const QString& page, const QString& name) const { return service.lastValue(page, name); }
    int requestsTo(const QString& page) const { return static_cast<int>(service.requests.count(page)); }

    RunScope scope;
    ManualClockScope& clock = scope.clockScope();
    ScriptedService service;
    std::shared_ptr<zel::SystemProxy> system;
    std::shared_ptr<zel::StudyProxy> proxy;
    std::shared_ptr<zeltest::NoteRecorder> notes;
};

// A card as the wave holds it.
inline zel::WordCardPtr card(uint wIdx, const QString& deck, uint lessonIdx = 96) {
    auto c = zel::WordCardData::create();
    c->wIdx = wIdx;
    c->lessonIdx = lessonIdx;
    c->deck = deck;
    c->prevDeck = deck;
    c->eng = QStringLiteral("word") + QString::number(wIdx);
    c->lastTest = 20260105080000.0;
    return c;
}

} // namespace zeltest
