#pragma once

#include "app/view/kit/AppMediator.h"

#include <memory>

namespace zel {

class StudyInfo;

// The statistics screen's mediator: builds the phone form (the desktop form's own pages are not
// built yet, so it shows the phone form too), hands it to the shell and routes the back key, the
// replies and the teardown to it.
class StudyInfoMediator : public AppMediator {
public:
    static inline const QString NAME = QStringLiteral("StudyInfoMediator");

    StudyInfoMediator();

    const std::shared_ptr<StudyInfo>& info() const { return m_view; }

private:
    std::shared_ptr<StudyInfo> m_view;
};

} // namespace zel
