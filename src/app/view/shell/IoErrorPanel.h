#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The network-error panel the shell would lay over everything (nothing in the app asks for it).
class IoErrorPanel : public SymbolView {
public:
    IoErrorPanel() : SymbolView(QStringLiteral("IoErrorPanel")) {}
};

} // namespace zel
