#pragma once

#include "StudyViewFixture.h"
#include "app/AppForm.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/BaseView.h"
#include "app/control/TemplateTable.h"
#include "app/model/StudyProxy.h"
#include "app/view/study/StudyDesktop.h"
#include "app/view/study/StudyMediator.h"

#include <memory>

namespace zeltest {

// The template double that also hears what only the desktop form passes on: wheel turns and the
// pause and resume of a timed template.
class DeskTemplateDouble : public TemplateDouble {
public:
    void scrollEH(double delta) override { deltas << delta; }
    void stopTestTemplate() override { ++pauses; }
    void startTestTemplate() override { ++resumes; }
    QList<double> deltas;
    int pauses = 0;
    int resumes = 0;

    static std::shared_ptr<DeskTemplateDouble> last() {
        return std::dynamic_pointer_cast<DeskTemplateDouble>(TemplateDouble::last());
    }
    static void installOnEveryType() {
        made().clear();
        for (const QString& type : zel::TemplateTable::types())
            zel::TemplateTable::replaceForTests(type, {[] {
                auto double_ = std::make_shared<DeskTemplateDouble>();
                TemplateDouble::made().push_back(double_);
                return std::shared_ptr<zel::CardTemplate>(double_);
            }, {}});
    }
};

// What the shell does with the keys while a card error report is open: none reach the study.
class ShellKeysDouble : public mvc::Mediator {
public:
    explicit ShellKeysDouble(std::weak_ptr<rt::DisplayObject> view) : Mediator(QStringLiteral("ShellKeysDouble")), m_view(std::move(view)) {}
    QStringList listNotificationInterests() const override { return {zel::BaseView::PRESS_REMOVE_EVENT, zel::BaseView::PRESS_ADD_EVENT}; }
    void handleNotification(const mvc::Notification& n) override {
        auto& keys = zel::StageInputKeyControl::gi();
        if (n.getName() == zel::BaseView::PRESS_REMOVE_EVENT) keys.removeKeyEvent();
        else if (auto view = m_view.lock()) keys.addKeyEvent(view, false, zel::StageInputKeyControl::ALL_KEY);
    }

private:
    std::weak_ptr<rt::DisplayObject> m_view;
};

// The study screen in the desktop form on a 1280 x 960 stage: the study mediator and proxy over the
// phone run's parts (manual clock, recorder, template double), keys reaching the study as the shell
// hands them on (and stops handing them on while a report is typed), a member with an id, a level and a study time.
class DesktopStudyFixture : public StudyViewFixture {
public:
    explicit DesktopStudyFixture(const QStringList& heard) : StudyViewFixture(heard) {
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.setForm(zel::AppForm::desktop());
        ctrl.memId = QStringLiteral("kim01");
        ctrl.todayStudyTime = QStringLiteral("00:10:00");
        DeskTemplateDouble::installOnEveryType();
        ui.reset();
        host = std::make_unique<rt::HeadlessStage>(1280, 960);
        ui = std::make_unique<UiDriver>(*host, clock.clock());
        proxy = std::make_shared<zel::StudyProxy>();
        zel::ZelFacade::gi().registerProxy(proxy);
        mediator = std::make_shared<zel::StudyMediator>();
        zel::ZelFacade::gi().registerMediator(mediator);
        host->addChild(mediator->study());
        listenToKeys(mediator->study());
        zel::ZelFacade::gi().registerMediator(std::make_shared<ShellKeysDouble>(mediator->study()));
    }
    ~DesktopStudyFixture() {
        mediator.reset();
        proxy.reset();
    }

    zel::StudyDesktop& view() { return static_cast<zel::StudyDesktop&>(*mediator->study()); }
    void send(const QString& name, std::any body = {}) { zel::ZelFacade::gi().sendNotification(name, std::move(body)); }
    void showCard(const QString& deck = zel::DeckType::DECK1, bool review = false) {
        zel::ZelCtrl::gi().waveType = review ? zel::ZelCtrl::WAVE_REVIEW : zel::ZelCtrl::WAVE_STUDY;
        deal(deck);
        send(zel::StudyView::MAKE_CARD);
    }
    // A deck of `count` cards in ZelCtrl; the later a card was made, the longer ago it was studied.
    static zel::DeckPtr fillDeck(const QString& code, int count) {
        zel::DeckPtr deck = zel::ZelCtrl::gi().getDeck(code);
        if (!deck) return deck;
        deck->clear();
        for (int i = 0; i < count; ++i) {
            auto card = zel::WordCardData::create();
            card->wIdx = uint(500 + i);
            card->eng = QStringLiteral("word%1").arg(i);
            card->kor = QStringLiteral("뜻%1").arg(i);
            card->deck = code;
            card->lastTest = 20261227120000.0 - i * 1000000.0; // the later rows were studied longer ago
            deck->append(card);
        }
        return deck;
    }

    std::shared_ptr<zel::StudyProxy> proxy;
    std::shared_ptr<zel::StudyMediator> mediator;
};

// What a desktop study test keeps of its running case: the fixture, made anew in init() by
// start() with the notifications the case hears and dropped in cleanup().
class DesktopStudyCase {
protected:
    void start(const QStringList& heard) { m_run = std::make_unique<DesktopStudyFixture>(heard); }
    void stop() { m_run.reset(); }
    UiDriver& ui() { return *m_run->ui; }

    std::unique_ptr<DesktopStudyFixture> m_run;
};

} // namespace zeltest
