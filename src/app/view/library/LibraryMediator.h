#pragma once

#include "app/view/kit/AppMediator.h"

#include <memory>

namespace zel {

class Library;

// The library's mediator: builds the phone form (the desktop form's own pages are not built yet,
// so it shows the phone form too), hands it to the shell and routes the screen's notifications.
class LibraryMediator : public AppMediator {
public:
    static inline const QString NAME = QStringLiteral("LibraryMediator");

    LibraryMediator();

    const std::shared_ptr<Library>& view() const { return m_view; }

private:
    std::shared_ptr<Library> m_view;
};

} // namespace zel
