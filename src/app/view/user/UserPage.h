#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>

namespace zel {

// A page of the account screen: a view on its symbol, named by its page name. Pages report upward
// by bubbling events (UserView::EVENT_LOGIN, UserView::USER_CUSTOM_EVENT) and hear back from the
// screen's popup through finishClosePopup.
class UserPage : public SymbolView {
public:
    using SymbolView::SymbolView;

    // The page's NAME: how the screen's back stack and popup table know it.
    virtual QString pageName() const = 0;
    // The screen's popup was closed with OK (or, for some pages, cancelled): restore and act on the code.
    virtual void finishClosePopup(const QString& code) { Q_UNUSED(code); }
};

} // namespace zel
