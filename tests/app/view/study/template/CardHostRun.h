#pragma once

#include "app/AppForm.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/Card.h"
#include "app/view/study/CardTemplate.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Random.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/services/SilentSoundBackend.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QtTest>
#include <memory>

namespace zeltest {

// What the study view hears from a card: each study event by name (a point list as "points 14,2",
// its codes taken out as the study view takes them), and the Enter button's click passed back to
// the card as the study view does.
class StudyEar : public rt::Sprite {
public:
    StudyEar() { addEventListener(zel::StudyView::CUSTOM_EVENT, this, &StudyEar::onEvent); }
    void onEvent(korvane7::CustomEvent& e) {
        const auto* data = e.eventData();
        if (!data) return;
        if (data->eventName == zel::StudyView::EVENT_SEND_POINT_LIST) {
            if (const auto* list = data->dataAs<std::shared_ptr<QStringList>>(); list && *list) {
                heard << QStringLiteral("points ") + (*list)->join(QLatin1Char(','));
                (*list)->clear();
            }
            return;
        }
        heard << data->eventName;
        if (data->eventName == zel::StudyView::EVENT_CLICK_ENTER && card) card->clickEnter();
    }
    int count(const QString& name) const { return int(heard.count(name)); }

    QStringList heard;
    std::shared_ptr<zel::Card> card;
};

// A study run for the exercise templates, in the phone form or the desktop form (on a desktop
// platform, so the templates take keys): the run scope, the real template table, silent sound, a
// pool of lesson words for the candidates, and a card host on a headless stage of the form's size
// with the UI driver. deal() puts a card in the host as the study view does and slides it in.
class TemplateRun {
public:
    explicit TemplateRun(const zel::AppForm& form = zel::AppForm::phone()) : host(form.stageWidth, form.stageHeight) {
        rt::SymbolLibrary::instance().loadAll();
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.setForm(form);
        if (!form.isMobile()) ctrl.applicationBaseType = korvane7::ApplicationBaseType::DESKTOP;
        ctrl.resetStudy();
        ctrl.studyType = zel::ZelCtrl::STUDY_TYPE_DEFAULT;
        // Draws that take the lesson's words in turn: every candidate list is full and known.
        korvane7::Random::setSource([step = 0]() mutable {
            static const double draws[] = {0.1, 0.3, 0.6, 0.85, 0.45, 0.7, 0.2};
            return draws[step++ % 7];
        });
        sound = std::make_shared<rt::SilentSoundBackend>();
        rt::SoundBackend::setInstance(sound);
        ear = std::make_shared<StudyEar>();
        host.addChild(ear);
    }
    ~TemplateRun() {
        if (ear->card) ear->card->dispose();
        ear->card.reset();
    }

    // Lesson words the candidates are drawn from.
    void words(const QList<QPair<QString, QString>>& pairs) {
        for (const auto& [eng, kor] : pairs) zel::AnswerMaker::gi().save(eng, kor, {}, {});
    }

    zel::WordCardPtr card(const QString& deck, const QString& eng, const QString& kor, bool pinned = false) {
        auto dealt = zel::WordCardData::create();
        dealt->deck = deck;
        dealt->wIdx = 100101;
        dealt->eng = eng;
        dealt->kor = kor;
        dealt->speech = QStringLiteral("n");
        dealt->diction = QStringLiteral("[ˈæpl]");
        if (pinned) dealt->setIsPin(true);
        return dealt;
    }

    // Deals `dealt` into a new card and lets it slide in (unless `settle` is off: the card stands in
    // place at once and no time passes); the template, or null.
    std::shared_ptr<zel::CardTemplate> deal(const zel::WordCardPtr& dealt, bool settle = true) {
        zel::ZelCtrl::gi().cardData = dealt;
        if (ear->card) ear->card->dispose();
        ear->card = std::make_shared<zel::Card>();
        ear->addChild(ear->card);
        if (ear->card->setData(dealt) != zel::Card::SetUp::Ready) return nullptr;
        ear->card->setCover();
        if (!settle) {
            ear->card->setY(0);
            return ear->card->component();
        }
        ear->card->driveIn();
        ui.frames(90);
        return ear->card->component();
    }

    // A key as the study screen passes it to the card on show: number keys, Enter, or any other.
    void key(int code) {
        if (!ear->card) return;
        if ((code >= 49 && code <= 52) || (code >= 97 && code <= 100)) ear->card->pressNumber(code);
        else if (code == 13) ear->card->pressEnter();
        else ear->card->pressEtc(code);
    }

    // The word's sound has nothing loaded: its end comes after the player's short wait.
    void soundEnds() { run.advance(zel::WaveSounds::NO_SOUND_MS); }

    RunScope run; // first in, last out
    std::shared_ptr<rt::SilentSoundBackend> sound;
    rt::HeadlessStage host;
    UiDriver ui{host, run.clock()};
    std::shared_ptr<StudyEar> ear;
};

} // namespace zeltest
