#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The card area's background, built with a study's first card.
class StudyBackGround : public SymbolView {
public:
    StudyBackGround() : SymbolView(QStringLiteral("StudyBackGround")) {
        setMouseEnabled(false);
        setMouseChildren(false);
    }
};

} // namespace zel
