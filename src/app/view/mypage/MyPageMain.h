#pragma once

#include "app/view/kit/SymbolView.h"

namespace zel {

// The base of my page's main panel in both forms: filled from ZelCtrl by the screen, told when a
// nickname or password change was accepted. The hooks do nothing here.
class MyPageMain : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("MyPageMain");

    virtual void setData() {}
    virtual void finishNickChange() {}
    virtual void finishPwChange() {}

protected:
    explicit MyPageMain(const QString& symbol) : SymbolView(symbol) { sectionName = NAME; }
};

} // namespace zel
