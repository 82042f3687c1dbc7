#pragma once

#include "app/view/kit/AppMediator.h"

#include <memory>

namespace zel {

class MyPage;

// My page's mediator: builds the phone form (the desktop form is not built yet, so it shows the
// phone form too), hands it to the shell and routes the screen's notifications to it.
class MyPageMediator : public AppMediator {
public:
    static inline const QString NAME = QStringLiteral("MyPageMediator");

    MyPageMediator();

    const std::shared_ptr<MyPage>& view() const { return m_view; }

private:
    std::shared_ptr<MyPage> m_view;
};

} // namespace zel
