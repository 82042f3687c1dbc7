#pragma once

#include "runtime/core/TimerHandle.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/kit/DisposedFlag.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/core/Clock.h"

#include <QString>
#include <memory>

namespace korvane7 {
class Slider;
}

namespace zel {

class CardBackGround;
class CardSideTab;
class CardTemplate;
class IconDeckPosition;

// The step screen that asks one card: the template chosen by the card's deck from TemplateTable,
// the card background and the deck icon, the slide in and out, keys passed to the template. When it
// has come to rest off the stage it reports EVENT_CLEAR_CARD after a delay (300 ms after a judged
// answer), and the study view asks for the next card.
class Card : public korvane7::Section, public DisposedFlag {
public:
    static constexpr int TEXT_MAX_WIDTH = 602;
    static int GET_TEXT_MAX_WIDTH();
    static constexpr int OUT_X = 850;
    static constexpr int OUT_X_DESKTOP = 1080;
    static constexpr int CLEAR_DELAY_MS = 300;
    // The desktop side tab's place from the card background's.
    static constexpr double SIDE_TAB_X = 235;
    static constexpr double SIDE_TAB_Y = 253;
    // Where a template drawn for the phone stands in the desktop card, and its scale.
    static constexpr double PHONE_TEMPLATE_SCALE = 0.66;
    static constexpr double PHONE_TEMPLATE_X = 380;
    static constexpr double PHONE_TEMPLATE_Y = 30;

    enum class SetUp { Ready, NoTemplate, InitFailed };

    Card();
    ~Card() override;

    // Builds the template for the card. Ready: the template is in the card. NoTemplate: the flow
    // named a type the table lacks (logged); InitFailed: the template could not build its exercise
    // and ends the card itself. In both the card is not to be slid in.
    SetUp setData(const WordCardPtr& card);

    void driveIn();
    void driveOut();
    void driveOutReviewNext();

    void setBg(int frame);
    void bgOff();
    void bgOn();
    void setCover();
    void iconGrow(bool init = false);

    void pressNumber(int keyCode);
    void pressEnter();
    void pressEtc(int keyCode);
    void scrollEH(double delta);
    void clickEnter();
    void stopTestTEmplate();
    void startTestTEmplate();
    void swipeReviewOn() {}
    void swipeReviewOff() {}

    void dispose() override;

    const std::shared_ptr<CardTemplate>& component() const { return m_component; }
    const std::shared_ptr<CardBackGround>& bg() const { return m_bg; }
    const std::shared_ptr<IconDeckPosition>& deckIcon() const { return m_deckIcon; }
    // The desktop side tab (null on the phone).
    const std::shared_ptr<CardSideTab>& sideTab() const { return m_side; }
    const std::shared_ptr<rt::Sprite>& templateLayer() const { return m_templateLayer; }
    bool isMovingX() const { return m_moveX.isActive(); }

private:
    void moveX(double restX, bool plus = true, double distance = 300, bool next = true, int delay = CLEAR_DELAY_MS);
    void stepX();
    void stopX();

    std::shared_ptr<rt::Sprite> m_bottomLayer;
    std::shared_ptr<rt::Sprite> m_templateLayer;
    std::shared_ptr<rt::Sprite> m_topLayer;
    std::shared_ptr<CardBackGround> m_bg;
    std::shared_ptr<IconDeckPosition> m_deckIcon;
    std::shared_ptr<korvane7::Slider> m_propY;
    std::shared_ptr<CardTemplate> m_component;
    std::shared_ptr<CardSideTab> m_side;

    double m_targetStopX = 0;
    double m_targetX = 0;
    bool m_isPlusPosition = true;
    bool m_isNextProcess = true;
    int m_nextProcessInterval = CLEAR_DELAY_MS;
    rt::TimerHandle m_moveX;
    rt::TimerHandle m_clearTimer;
};

} // namespace zel
