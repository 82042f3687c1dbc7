#pragma once

#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/DeckType.h"
#include "app/control/AppTables.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/StudyMobile.h"
#include "mvc/Facade.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/ManualClockScope.h"
#include "support/NoteRecorder.h"
#include "support/TemplateDouble.h"
#include "support/UiDriver.h"
#include "app/control/StageInputKeyControl.h"

#include <QtTest>
#include <memory>

namespace zeltest {

// A phone run for the study screen's parts: manual clock, an empty facade with a recorder of what
// the views send, the template double on every type, and a headless stage.
class StudyViewFixture {
public:
    explicit StudyViewFixture(const QStringList& heard) {
        rt::SymbolLibrary::instance().loadAll();
        zel::StageInputKeyControl::resetInstance();
        mvc::Facade::reset();
        zel::AppTables::resetForTests();
        zel::StudyMobile::resetStepMakers();
        zel::WaveSounds::resetInstance();
        zel::ZelCtrl::resetForTests();
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.isMobile = true;
        ctrl.appWid = 750;
        ctrl.appHei = 1334;
        ctrl.resetStudy();
        TemplateDouble::resetRules();
        TemplateDouble::installOnEveryType();
        notes = std::make_shared<NoteRecorder>(heard);
        zel::ZelFacade::gi().registerMediator(notes);
    }
    ~StudyViewFixture() {
        zel::StageInputKeyControl::resetInstance();
        ui.reset();
        host.reset();
        mvc::Facade::reset();
        TemplateDouble::resetRules();
        zel::AppTables::resetForTests();
        zel::StudyMobile::resetStepMakers();
        zel::WaveSounds::resetInstance();
    }

    // A card dealt as the engine deals it: out of the wave into ZelCtrl's cardData.
    static zel::WordCardPtr deal(const QString& deck = zel::DeckType::DECKN, bool pinned = false, uint wIdx = 100101) {
        auto card = zel::WordCardData::create();
        card->deck = deck;
        card->wIdx = wIdx;
        card->eng = QStringLiteral("apple");
        card->kor = QStringLiteral("사과");
        if (pinned) card->setIsPin(true);
        zel::ZelCtrl::gi().cardData = card;
        return card;
    }

    void frames(int n) { clock->stepFrames(n); }
    void advance(qint64 ms) { clock->advance(ms); }

    ManualClockScope clock;
    std::shared_ptr<NoteRecorder> notes;
    std::unique_ptr<rt::HeadlessStage> host = std::make_unique<rt::HeadlessStage>();
    // Taps and keys as a person gives them; keys reach the study as the shell hands them on during a
    // study (every key) once listenToKeys() has named the study's view.
    std::unique_ptr<UiDriver> ui = std::make_unique<UiDriver>(*host, clock.clock());
    void listenToKeys(const std::shared_ptr<rt::DisplayObject>& view) {
        zel::StageInputKeyControl::gi().addKeyEvent(view, false, zel::StageInputKeyControl::ALL_KEY);
    }
};

} // namespace zeltest
