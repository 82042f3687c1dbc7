/*
 * Turns notifications into text lines in a Recorder supplied by the test, so several mediators can
 * write to one list and their relative order can be compared.
 */
#pragma once

#include "app/consts/PopupData.h"
#include "app/model/vo/StudyRequestData.h"
#include "mvc/Mediator.h"
#include "support/Recorder.h"

namespace zeltest {

// A mediator that writes each notification it hears as "name[:body]" (prefixed with its own name
// when `withName`), and its removal as "<name>:removed".
class NoteRecorder : public mvc::Mediator {
public:
    NoteRecorder(QString name, QStringList interests, Recorder& rec, bool withName = false)
        : Mediator(std::move(name)), m_interests(std::move(interests)), m_rec(rec), m_withName(withName) {}

    QStringList listNotificationInterests() const override { return m_interests; }
    void handleNotification(const mvc::Notification& n) override {
        QString line = m_withName ? getMediatorName() + ":" + n.getName() : n.getName();
        // The body's type picks the suffix: true adds ":true", an unsigned 3 adds ":3". A body of
        // a type not tested here leaves just the name.
        if (const bool* flag = n.bodyAs<bool>()) line += *flag ? ":true" : ":false";
        if (const uint* code = n.bodyAs<uint>()) line += ":" + QString::number(*code);
        if (const int* value = n.bodyAs<int>()) line += ":" + QString::number(*value);
        if (const auto* popup = n.bodyAs<zel::PopupData>()) line += ":" + popup->popupMsg;
        if (const auto* study = n.bodyAs<zel::StudyRequestData>()) line += ":" + study->type + ":" + study->lessonCode;
        m_rec.add(line);
    }
    void onRemove() override {
        if (m_withName) m_rec.add(getMediatorName() + ":removed");
    }

private:
    QStringList m_interests;
    // Held by reference, so the Recorder must outlive this mediator; onRemove may still write to
    // it.
    Recorder& m_rec;
    bool m_withName;
};

} // namespace zeltest
