#pragma once

#include "runtime/core/TimerHandle.h"
#include "app/view/vComponent/SymbolView.h"
#include "runtime/core/Clock.h"

namespace zel {

// The card's background: `bg` shows the card background code (1 study, 2 review, 3 study with the
// star, 4 review with the star, 5 desktop long-term study), `skin01` the member's skin, set once.
class CardBackGround : public SymbolView {
public:
    CardBackGround();
    void setFrame(int frame);
    int frame() const { return m_bg->currentFrame(); }

private:
    std::shared_ptr<rt::MovieClip> m_bg;
};

// The study screen's top bar: settings over the study, or the main menu (10 ms after the tap).
class StudyTop : public SymbolView {
public:
    static constexpr int MAIN_MENU_DELAY_MS = 10;

    StudyTop();
    void dispose() override;

private:
    void onSetting();
    void onMainMenu();

    std::shared_ptr<rt::DisplayObject> m_settingBtn;
    std::shared_ptr<rt::DisplayObject> m_mainMenuBtn;
};

// The card area's background, built with a study's first card.
class StudyBackGround : public SymbolView {
public:
    StudyBackGround() : SymbolView(QStringLiteral("StudyBackGround")) {
        setMouseEnabled(false);
        setMouseChildren(false);
    }
};

// The point that pops up where it was earned: numberMc shows the value; a value of 0 is invisible.
// It leaves by itself 800 ms after it was made.
class PointIcon : public SymbolView {
public:
    static constexpr int LIFE_MS = 800;
    // How far the drawing (its outline and shadow with it) reaches from its place: it hangs up and
    // to the left of it.
    static constexpr int REACH_LEFT = 68, REACH_RIGHT = 20, REACH_UP = 46, REACH_DOWN = 4;

    explicit PointIcon(int value = 1, int x = 0, int y = 0);
    void dispose() override;
    int value() const { return m_value; }

private:
    int m_value;
    rt::TimerHandle m_leave;
};

} // namespace zel
