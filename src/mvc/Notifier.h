#pragma once

#include "runtime/core/Trackable.h"

#include <QString>
#include <any>

namespace mvc {

class Facade;

// Base of commands, proxies and mediators: sends notifications through the run's facade.
class Notifier : public rt::Trackable {
public:
    void sendNotification(const QString& name, std::any body = {}, const QString& type = {}) const;
    Facade& facade() const;
};

} // namespace mvc
