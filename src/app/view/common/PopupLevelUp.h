#pragma once

#include "app/view/kit/SymbolView.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

#include <QList>
#include <memory>

namespace rt {
class KeyboardEvent;
class MovieClip;
class Stage;
class TextField;
}

namespace zel {

class LevelStone;
class SoundEffect;

// Celebrates a new level: the level-name picture of the step, "Level n" and a row of level stones,
// with the level-up jingle. While it is open the shell's keys are off; OK or Enter reports
// "complete" 10 ms later, and its owner disposes it, which turns the keys back on (all keys).
class PopupLevelUp : public SymbolView {
public:
    static constexpr int COMPLETE_DELAY_MS = 10;
    static constexpr int KEY_ENTER = 13;
    // The phone row: at y 919, neighbours overlapping by 17, centred on the 750-wide stage.
    static constexpr double ROW_Y = 919;
    static constexpr double ROW_OVERLAP = 17;
    static constexpr double STAGE_CENTRE_X = 375;
    // The desktop row: right of the level-name picture, overlapping by 10, filled to five. The
    // picture and the row stand centred on the card together, at least the margin inside its edges;
    // a row too long for that is drawn smaller.
    static constexpr double DESKTOP_OVERLAP = 10;
    static constexpr double DESKTOP_CARD_MARGIN = 30;
    static constexpr uint DESKTOP_ROW_STONES = 5;
    static constexpr double DESKTOP_EXTRA_ALPHA = 0.6;

    PopupLevelUp();
    ~PopupLevelUp() override;

    void setData(uint stoneCnt = 0, uint levelNo = 0, uint stoneStep = 0);
    void dispose() override;

    const std::shared_ptr<rt::Sprite>& stoneRow() const { return m_stoneRow; }
    const QList<std::shared_ptr<LevelStone>>& stones() const { return m_stones; }
    const std::shared_ptr<SoundEffect>& sound() const { return m_sound; }

private:
    void onAddedToStage();
    void onOk();
    void onKeyDown(rt::KeyboardEvent& event);
    void stopKeys();
    void completeSoon();

    std::shared_ptr<rt::TextField> m_lvTf;
    std::shared_ptr<rt::DisplayObject> m_btnOk;
    std::shared_ptr<rt::MovieClip> m_levelNameMc;
    std::shared_ptr<rt::DisplayObject> m_card;
    double m_levelNameX = 0; // where the picture is drawn
    std::shared_ptr<rt::Sprite> m_stoneRow;
    QList<std::shared_ptr<LevelStone>> m_stones;
    korvane7::BtnMotionBundle m_motions;
    std::shared_ptr<SoundEffect> m_sound;
    std::weak_ptr<rt::Stage> m_keyStage;
};

} // namespace zel
