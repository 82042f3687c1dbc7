#pragma once

#include "app/AppForm.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <any>
#include <functional>
#include <memory>

namespace zeltest {

// What the community's page tests stand on, in either form: the run scope, the demo member signed
// in with the day's study done, a stage of the form's size (touch on the phone) with the UI driver,
// the notifications heard, the pages' bubbling events handed to heard(), and the service's pages
// answered in-process with what was asked recorded.
class CommunityPageFixture {
public:
    virtual ~CommunityPageFixture() = default;

protected:
    void setUpPages(const zel::AppForm& form, const QStringList& notes) {
        m_run = std::make_unique<RunScope>();
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.setForm(form);
        ctrl.memIdx = 1001;
        ctrl.nickName = QStringLiteral("데모학생");
        ctrl.studyAmtToday = QStringLiteral("500");
        m_host = std::make_unique<rt::HeadlessStage>(form.stageWidth, form.stageHeight);
        if (form.isMobile()) m_host->stage().setMouseIsTouch(true);
        m_ui = std::make_unique<UiDriver>(*m_host, m_run->clock());
        zel::ZelFacade::gi();
        m_notes = NoteRecorder::install(notes);
        m_asked.clear();
    }
    void tearDownPages() {
        m_notes.reset();
        m_ui.reset();
        m_host.reset();
        m_run.reset();
    }

    // Each page event the page sends up (by the community's one bubbling event type).
    virtual void heard(const QString& name, const std::any& value) = 0;
    void listen(rt::DisplayObject& page) {
        page.addEventListener(zel::CommunityView::COMMU_CUSTOM_EVENT, [this](rt::Event& e) {
            const auto* custom = dynamic_cast<korvane7::CustomEvent*>(&e);
            if (custom && custom->eventData()) heard(custom->eventData()->eventName, custom->eventData()->eventData);
        });
    }
    QString lastPopup() const {
        const auto* popup = m_notes->last(zel::BaseView::POPUP_OPEN).bodyAs<zel::PopupData>();
        return popup ? popup->popupMsg : QString();
    }

    static rt::HttpResponse json(const QJsonObject& body) {
        rt::HttpResponse response;
        response.outcome = rt::HttpResponse::Outcome::Completed;
        response.status = 200;
        response.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        return response;
    }
    // Answers the service's `page` with `body` and records what was asked.
    void answer(const QString& page, std::function<QJsonObject(const rt::HttpRequest&)> body) {
        m_run->http()->route(QStringLiteral("/Api/") + page, [this, body](const rt::HttpRequest& r) {
            m_asked.append(r);
            return json(body(r));
        });
    }
    static QString askedValue(const rt::HttpRequest& request, const QString& name) {
        for (const auto& [n, v] : request.variables)
            if (n == name) return v;
        return QString();
    }

    std::unique_ptr<RunScope> m_run;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<UiDriver> m_ui;
    std::shared_ptr<NoteRecorder> m_notes;
    QList<rt::HttpRequest> m_asked;
};

} // namespace zeltest
