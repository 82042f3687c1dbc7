#pragma once

#include "app/view/kit/AppMediator.h"
#include "runtime/core/TimerHandle.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <memory>

namespace zel {

class Base;
class IoErrorPanel;

// The mediator of the root shell: builds the shell view on the document's root and turns the
// shell's notifications into calls on it. Also runs the study screen's activity check: every
// 3000 ms it tells the study screen to pause (pointer still) or resume (pointer moved) its clock.
class BaseMediator : public AppMediator {
public:
    static inline const QString NAME = QStringLiteral("BaseMediator");
    static constexpr int STUDY_CHECK_MS = 3000;

    explicit BaseMediator(const std::shared_ptr<rt::DisplayObjectContainer>& root);
    ~BaseMediator() override;

    const std::shared_ptr<Base>& base() const { return m_base; }
    const std::shared_ptr<IoErrorPanel>& ioErrPanel() const { return m_ioErrPanel; }

    // Starts the activity check anew (stopping it first if it runs).
    void onStudyingCheck();
    void offStutdyCheck();

private:
    // The shell's notifications and what each does.
    void route();
    void checkStudy();
    void introOff();

    std::shared_ptr<Base> m_base;
    std::weak_ptr<rt::DisplayObjectContainer> m_root;
    std::shared_ptr<IoErrorPanel> m_ioErrPanel;
    rt::TimerHandle m_ivStudyCheck;
    double m_stageMouseX = 0;
    double m_stageMouseY = 0;
};

} // namespace zel
