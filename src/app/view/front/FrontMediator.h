#pragma once

#include "app/view/kit/AppMediator.h"

#include <memory>

namespace zel {

class Front;

// The main menu's mediator: builds the view component by the form (phone or desktop), hands it to
// the shell's screen layer, and routes the menu's notifications to it.
class FrontMediator : public AppMediator {
public:
    static inline const QString NAME = QStringLiteral("FrontMediator");

    FrontMediator();

    const std::shared_ptr<Front>& front() const { return m_front; }

private:
    std::shared_ptr<Front> m_front;
};

} // namespace zel
