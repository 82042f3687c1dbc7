#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

namespace rt {
class TextField;
}

namespace zel {

// The three-minute countdown of a text-message code: a tick every second shows "0m:ss"; after the
// tick that shows 00:00 one more tick ends it (isOverTime). Starting does not redraw the text.
class SmsTimer : public SymbolView {
public:
    static constexpr uint MINUTES = 3;
    static constexpr int TICK_MS = 1000;

    SmsTimer();

    void startTimer();
    void stopTimer();
    bool isOverTime() const { return m_isOverTime; }
    QString shown() const;
    void dispose() override;

private:
    void tick();

    std::shared_ptr<rt::TextField> m_smsTf;
    rt::TimerHandle m_clock;
    uint m_minutes = 0;
    uint m_seconds = 0;
    bool m_isOverTime = false;
};

} // namespace zel
