#pragma once

#include "app/AppForm.h"
#include "app/ZelFacade.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/CardTemplate.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/services/SilentSoundBackend.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>
#include <any>
#include <memory>

namespace zeltest {

// What a template reports to the study screen: each study event's name and payload, in order.
class StudyEventCatcher : public rt::Sprite {
public:
    StudyEventCatcher() { addEventListener(zel::StudyView::CUSTOM_EVENT, this, &StudyEventCatcher::onEvent); }
    void onEvent(korvane7::CustomEvent& e) {
        const auto* data = e.eventData();
        if (!data) return;
        names << data->eventName;
        payloads.push_back(data->eventData);
        if (data->eventName == zel::StudyView::EVENT_SEND_POINT_LIST)
            if (const auto* list = data->dataAs<std::shared_ptr<QStringList>>()) {
                // The study screen takes the codes out of the sender's list as it books them.
                points << **list;
                (*list)->clear();
            }
    }
    int count(const QString& name) const { return int(names.count(name)); }
    // The payload of the last event of `name` as T, or `otherwise`.
    template <class T>
    T lastAs(const QString& name, T otherwise = {}) const {
        for (int i = int(names.size()) - 1; i >= 0; --i)
            if (names[i] == name) {
                const auto* value = std::any_cast<T>(&payloads[size_t(i)]);
                return value ? *value : otherwise;
            }
        return otherwise;
    }
    QStringList names;
    QStringList points;
    std::vector<std::any> payloads;
};

// A run for one exercise template on the stage, in the phone form or the desktop form (on a desktop
// platform, so the template takes keys): the run scope (manual clock, recording browser, storage),
// silent sound that counts plays, the symbols, a recorder of the notifications the template sends,
// and the UI driver. The template stands in a catcher of its study events.
class TemplateFixture {
public:
    explicit TemplateFixture(const QStringList& heard = {}, const zel::AppForm& form = zel::AppForm::phone())
        : host(form.stageWidth, form.stageHeight) {
        rt::SymbolLibrary::instance().loadAll();
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.setForm(form);
        if (!form.isMobile()) ctrl.applicationBaseType = korvane7::ApplicationBaseType::DESKTOP;
        ctrl.resetStudy();
        ctrl.studyType = zel::ZelCtrl::STUDY_TYPE_DEFAULT;
        sound = std::make_shared<rt::SilentSoundBackend>();
        rt::SoundBackend::setInstance(sound);
        notes = std::make_shared<NoteRecorder>(heard);
        zel::ZelFacade::gi().registerMediator(notes);
        host.stage().setMouseIsTouch(form.isMobile());
        catcher = std::make_shared<StudyEventCatcher>();
        catcher->setName(QStringLiteral("card"));
        host.addChild(catcher);
    }

    // The card on screen, as the engine deals it.
    static zel::WordCardPtr deal(const QString& eng = QStringLiteral("apple"), const QString& kor = QStringLiteral("사과"),
                                 const QString& deck = zel::DeckType::DECK2) {
        auto card = zel::WordCardData::create();
        card->deck = deck;
        card->wIdx = 100101;
        card->eng = eng;
        card->kor = kor;
        card->diction = QStringLiteral("[ǽpl]");
        card->speech = QStringLiteral("1");
        zel::ZelCtrl::gi().cardData = card;
        return card;
    }
    // Other cards after this one in the wave.
    static void waveOf(int others) {
        auto& wave = zel::ZelCtrl::gi().deckWave;
        for (int i = 0; i < others; ++i) wave->append(zel::WordCardData::create());
    }

    // Builds the template as the card host does and puts it in the card.
    template <class T>
    std::shared_ptr<T> show() {
        auto made = std::make_shared<T>();
        made->isMobile = zel::ZelCtrl::gi().isMobile;
        if (!made->init()) return nullptr;
        catcher->addChild(made);
        made->setIcon();
        return made;
    }
    // Plays of a packaged interface sound (by its file name).
    int playsOf(const QString& file) const {
        int n = 0;
        for (const auto& play : sound->plays())
            if (play.name.contains(file)) ++n;
        return n;
    }

    void advance(qint64 ms) { run.advance(ms); }

    RunScope run; // first in, last out
    std::shared_ptr<rt::SilentSoundBackend> sound;
    std::shared_ptr<NoteRecorder> notes;
    rt::HeadlessStage host;
    UiDriver ui{host, run.clock()};
    std::shared_ptr<StudyEventCatcher> catcher;
};

} // namespace zeltest
