#pragma once

#include "app/view/user/UserPage.h"
#include "korvane7/viewControl/BtnMotionBundle.h"
#include "runtime/core/TimerHandle.h"

#include <QHash>
#include <any>

namespace zel {

// A page at the end of a recovery, with three buttons each sending one event; the first press
// stops them all. The found id (ShowId) and the password sent (SendPw) stand on it.
class FindResultPage : public UserPage {
public:
    void dispose() override;
    bool isListening() const { return m_listening; }

protected:
    struct Button {
        QString part;
        QString eventName;
        std::any payload;
    };
    // Builds the symbol, puts the press effect on `pressed`, and listens after `delayMs` (0: at once).
    FindResultPage(const QString& symbol, const QList<Button>& buttons, const QString& pressed, int delayMs);

private:
    void listen(bool on);
    void onButton(rt::Event& event);

    QList<std::pair<std::shared_ptr<rt::DisplayObject>, Button>> m_buttons;
    korvane7::BtnMotionBundle m_motion;
    rt::TimerHandle m_start;
    bool m_listening = false;
};

} // namespace zel
