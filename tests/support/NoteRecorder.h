#pragma once

#include "app/consts/PopupData.h"
#include "app/model/vo/StudyRequestData.h"
#include "mvc/Facade.h"
#include "mvc/Mediator.h"
#include "support/Recorder.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace zeltest {

// A mediator that records the notifications it listens to, in order: their names and the
// notifications themselves, and, when given a Recorder, one line "name[:body]" per notification
// (prefixed with the mediator's own name when `withName`, which also logs "<name>:removed" at removal).
class NoteRecorder : public mvc::Mediator {
public:
    explicit NoteRecorder(QStringList interests, QString name = QStringLiteral("NoteRecorder"))
        : Mediator(std::move(name)), m_interests(std::move(interests)) {}
    NoteRecorder(QString name, QStringList interests, Recorder& lines, bool withName = false)
        : Mediator(std::move(name)), m_interests(std::move(interests)), m_lines(&lines), m_withName(withName) {}

    // Registers a recorder for `interests` with the run's facade.
    static std::shared_ptr<NoteRecorder> install(const QStringList& interests) {
        auto recorder = std::make_shared<NoteRecorder>(interests);
        mvc::Facade::instance().registerMediator(recorder);
        return recorder;
    }

    QStringList listNotificationInterests() const override { return m_interests; }
    void handleNotification(const mvc::Notification& n) override {
        names.append(n.getName());
        notes.push_back(n);
        if (m_lines) m_lines->add(lineOf(n));
    }
    void onRemove() override {
        if (m_lines && m_withName) m_lines->add(getMediatorName() + ":removed");
    }

    int count(const QString& name) const { return static_cast<int>(names.count(name)); }
    // The last notification of `name` (an empty one when none came); valid until the next record.
    const mvc::Notification& last(const QString& name) const {
        static const mvc::Notification none{QString()};
        for (auto it = notes.rbegin(); it != notes.rend(); ++it)
            if (it->getName() == name) return *it;
        return none;
    }
    void clear() {
        names.clear();
        notes.clear();
    }

    QStringList names;
    std::vector<mvc::Notification> notes;

private:
    // "name[:body]" for the bodies the shell's notifications carry.
    QString lineOf(const mvc::Notification& n) const {
        QString line = m_withName ? getMediatorName() + ":" + n.getName() : n.getName();
        if (const bool* flag = n.bodyAs<bool>()) line += *flag ? ":true" : ":false";
        if (const uint* code = n.bodyAs<uint>()) line += ":" + QString::number(*code);
        if (const int* value = n.bodyAs<int>()) line += ":" + QString::number(*value);
        if (const auto* popup = n.bodyAs<zel::PopupData>()) line += ":" + popup->popupMsg;
        if (const auto* study = n.bodyAs<zel::StudyRequestData>()) line += ":" + study->type + ":" + study->lessonCode;
        return line;
    }

    QStringList m_interests;
    Recorder* m_lines = nullptr;
    bool m_withName = false;
};

} // namespace zeltest
