#pragma once

#include "app/view/study/SetAimRow.h"
#include "app/view/study/StudyStepView.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

#include <QList>

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

class SoundEffect;

// Today's aim: five options (50 chosen at first), OK adds the chosen number to today's aim and
// reports it once; the screen stays until the engine's next step replaces it.
class SetAim : public StudyStepView {
public:
    static inline const QList<int> AIMS{50, 80, 100, 200, 300};

    SetAim();
    void dispose() override;

    int selectAim() const { return m_selectAim; }
    const QList<std::shared_ptr<SetAimRow>>& rows() const { return m_rows; }

private:
    void onClick(const rt::EventDispatcher* pressed) override;

    QList<std::shared_ptr<SetAimRow>> m_rows;
    std::shared_ptr<rt::DisplayObject> m_okBtn;
    int m_selectAim = 50;
};

} // namespace zel
