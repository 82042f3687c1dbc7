#pragma once

#include "mvc/Facade.h"
#include "mvc/Mediator.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace shell1test {

// A mediator that records the notifications it listens to (name, and body where given), in order.
class NoteRecorder : public mvc::Mediator {
public:
    explicit NoteRecorder(QStringList interests)
        : Mediator(QStringLiteral("NoteRecorder")), m_interests(std::move(interests)) {}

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
    QStringList m_interests;
};

} // namespace shell1test
