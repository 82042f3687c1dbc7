#pragma once

#include "app/view/kit/AppMediator.h"

#include <memory>

namespace zel {

class Study;

// The study screen's mediator: builds the study view (the phone form; the desktop form later stands
// in the same place), hands it to the shell, and turns the engine's study notifications and the
// keys into calls on it. RESET clears the study in this order: ZelCtrl's study state, the view,
// then the study proxy's buffers.
class StudyMediator : public AppMediator {
public:
    static inline const QString NAME = QStringLiteral("StudyMediator");

    StudyMediator();
    const std::shared_ptr<Study>& study() const { return m_view; }

private:
    void reset();
    std::shared_ptr<Study> m_view;
};

} // namespace zel
