#pragma once

#include "app/view/study/StudyStepView.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

#include <QList>

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

class SoundEffect;

// One option of the aim chooser: its number, and the chosen look of its value (frames 2-6 for 50,
// 80, 100, 200, 300) or the not-chosen look (frame 1). A tap anywhere on it chooses it.
class SetAimRow : public SymbolView {
public:
    SetAimRow();
    void setAim(int value);
    // The chosen look: of the row's own number with 0, else of `value`.
    void select(int value = 0);
    void unSelect();
    int getAimValue() const;
    int frame() const;

private:
    std::shared_ptr<rt::TextField> m_field;
    std::shared_ptr<rt::MovieClip> m_bg;
};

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

// The aim reached: applause, then either a further aim (the aim chooser in its place) or the main menu.
class PopupFinishAim : public StudyStepView {
public:
    PopupFinishAim();
    ~PopupFinishAim() override;
    void dispose() override;

    const std::shared_ptr<SoundEffect>& claps() const { return m_claps; }

private:
    void onClick(const rt::EventDispatcher* pressed) override;

    std::shared_ptr<rt::DisplayObject> m_goMainBtn;
    std::shared_ptr<rt::DisplayObject> m_continueBtn;
    std::shared_ptr<SoundEffect> m_claps;
    korvane7::BtnMotionBundle m_motions;
};

} // namespace zel
