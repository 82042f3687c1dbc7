#pragma once

#include "mvc/Notification.h"
#include "mvc/Notifier.h"

namespace mvc {

// A command: a new object is made for every notification of its name and runs once.
class SimpleCommand : public Notifier {
public:
    virtual void execute(const Notification& notification) = 0;
};

} // namespace mvc
