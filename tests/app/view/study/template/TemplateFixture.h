#pragma once

#include "app/ZelFacade.h"
#include "app/consts/StudyView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/CardTemplate.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/services/SilentSoundBackend.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QStringList>
#include <QtTest>
#include <functional>
#include <memory>

namespace zeltest {

// What a template reports to its card, in order: "NAME" or "NAME:payload" (point lists joined by
// commas and taken out as the study view takes them).
class CardReports : public rt::Sprite {
public:
    CardReports() { addEventListener(zel::StudyView::CUSTOM_EVENT, this, &CardReports::onEvent); }
    void onEvent(korvane7::CustomEvent& e) {
        const auto* data = e.eventData();
        if (!data) return;
        QString line = data->eventName;
        if (const auto* list = data->dataAs<std::shared_ptr<QStringList>>()) {
            line += QLatin1Char(':') + (*list)->join(QLatin1Char(','));
            (*list)->clear();
        } else if (const auto* code = data->dataAs<uint>()) {
            line += QLatin1Char(':') + QString::number(*code);
        }
        lines << line;
        if (data->eventName == zel::StudyView::EVENT_CLICK_ENTER && onEnter) onEnter();
    }
    // What the card host does with the Enter button's click.
    std::function<void()> onEnter;
    int count(const QString& name) const {
        int n = 0;
        for (const QString& l : lines) n += l.section(QLatin1Char(':'), 0, 0) == name;
        return n;
    }
    // The point codes sent, in order.
    QStringList points() const {
        QStringList codes;
        for (const QString& l : lines)
            if (l.startsWith(zel::StudyView::EVENT_SEND_POINT_LIST + QLatin1Char(':')))
                codes << l.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        return codes;
    }
    QStringList lines;
};

// A phone run for one exercise template on a headless stage: the run scope, silent sound that
// records plays, a recorder of notifications, and a card that records the template's reports.
// start() builds the template as the card host does and puts it in the card.
class TemplateFixture {
public:
    explicit TemplateFixture(const QStringList& heard = {}, bool longTerm = false) {
        rt::SymbolLibrary::instance().loadAll();
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.isMobile = true;
        ctrl.appWid = 750;
        ctrl.appHei = 1334;
        ctrl.resetStudy();
        ctrl.studyType = longTerm ? zel::ZelCtrl::STUDY_TYPE_LONG : zel::ZelCtrl::STUDY_TYPE_DEFAULT;
        ctrl.isSL = longTerm;
        sound = std::make_shared<rt::SilentSoundBackend>();
        rt::SoundBackend::setInstance(sound);
        notes = std::make_shared<NoteRecorder>(heard);
        zel::ZelFacade::gi().registerMediator(notes);
        card = std::make_shared<CardReports>();
        card->setName(QStringLiteral("card"));
        card->onEnter = [this] {
            if (made) made->checkAnswer();
        };
        host.addChild(card);
    }
    ~TemplateFixture() {
        if (made && !made->isDisposed()) made->dispose();
    }

    static zel::WordCardPtr word(uint wIdx, const QString& eng, const QString& kor, const QString& deck = QStringLiteral("D6")) {
        auto c = zel::WordCardData::create();
        c->wIdx = wIdx;
        c->eng = eng;
        c->kor = kor;
        c->deck = deck;
        c->prevDeck = deck;
        return c;
    }

    // Deals `dealt` and builds T for it; the template joins the card when init succeeds.
    template <class T>
    std::shared_ptr<T> start(const zel::WordCardPtr& dealt) {
        zel::ZelCtrl::gi().cardData = dealt;
        auto t = std::make_shared<T>();
        t->setName(QStringLiteral("template"));
        t->isMobile = true;
        initOk = t->init();
        if (initOk) card->addChild(t);
        made = t;
        return t;
    }

    // Plays of a packaged sound, by a part of its file name (a sound starts right after the event
    // that plays it).
    int playsOf(const QString& file) {
        run.advance(0);
        int n = 0;
        for (const auto& play : sound->plays()) n += play.name.contains(file);
        return n;
    }
    int playsOf(const QString& file, double volume) {
        run.advance(0);
        int n = 0;
        for (const auto& play : sound->plays()) n += play.name.contains(file) && qFuzzyCompare(play.volume, volume);
        return n;
    }
    // The word player gives up on an unloaded word after this long.
    void wordEnds() { run.advance(zel::WaveSounds::FALLBACK_MS); }
    void advance(qint64 ms) { run.advance(ms); }

    RunScope run; // first in, last out
    std::shared_ptr<rt::SilentSoundBackend> sound;
    std::shared_ptr<NoteRecorder> notes;
    rt::HeadlessStage host;
    UiDriver ui{host, run.clock()};
    std::shared_ptr<CardReports> card;
    std::shared_ptr<zel::CardTemplate> made;
    bool initOk = false;
};

} // namespace zeltest
