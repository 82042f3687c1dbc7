#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The like guide over a new desktop board until the member has used a heart once: a click anywhere
// on it takes it away (the list does that), for that list only; it changes no setting.
class HeartGuide : public SymbolView {
public:
    HeartGuide() : SymbolView(QStringLiteral("HeartGuide")) {
        setName(QStringLiteral("heartGuide"));
        setMouseChildren(false);
    }
};

} // namespace zel
