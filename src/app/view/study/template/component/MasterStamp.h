#pragma once

#include "app/view/kit/SymbolClipView.h"
#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

#include <QString>
#include <memory>

namespace zel {

// The "mastered" stamp pressed onto a long-term card answered right at the first try: it lands,
// sounds, and tells its owner "complete" a moment later.
class MasterStamp : public SymbolClipView {
public:
    static inline const QString COMPLETE = QStringLiteral("complete");
    static constexpr int HOLD_MS = 400;

    MasterStamp();

    void mobileSetting() { setPosition(375, 565); }
    void desktopSetting() { setPosition(640, 480); }
    void play();
    void dispose() override;

    std::shared_ptr<rt::MovieClip> motion() const { return m_motionMc; }

private:
    std::shared_ptr<rt::MovieClip> m_motionMc;
    rt::TimerHandle m_land;
    rt::TimerHandle m_timeOut;
};

} // namespace zel
