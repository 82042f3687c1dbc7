#pragma once

#include "runtime/services/Browser.h"

namespace rt {

// The desktop's own browser (QDesktopServices).
class DesktopBrowser final : public Browser {
protected:
    bool launch(const QUrl& url) override;
};

} // namespace rt
