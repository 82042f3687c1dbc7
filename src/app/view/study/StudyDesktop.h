#pragma once

#include "app/view/study/Study.h"

#include <memory>

namespace zel {

class Cha;
class DeckNavi;
class QuickMenu;
class RightInfo;
class StudyBackGroundDesktop;

// The desktop form of the study view: the side parts stay on screen under the layers for the whole
// study (the study background with the member's skin, the avatar, the quick menu, the right
// information panel with the study clock, the deck navigator), the wave-ready panel is the desktop
// one, the phone-drawn step screens stand fitted to the stage, and the hooks the phone leaves empty
// are filled: the wheel to the wave-ready panel and the card, the clock's stop and start, the right
// panel's refresh, the timed template's pause while a card error report is open, and the study
// background's review frame for review waves.
class StudyDesktop : public Study {
public:
    static constexpr double RIGHT_INFO_X = 980;
    static constexpr double DECK_NAVI_X = 351;
    static constexpr double DECK_NAVI_Y = 924;
    static constexpr double CHA_X = 110, CHA_Y = 904, CHA_W = 228, CHA_H = 273;

    StudyDesktop();

    void makeWaveReady() override;
    void changeScroll(double delta) override;
    void timerStop() override;
    void timerStart() override;
    void refreshRightInfo(const QString& text = {}) override;
    void stopTestTemplate() override;
    void startTestTemplate() override;

    const std::shared_ptr<StudyBackGroundDesktop>& background() const { return m_bg; }
    const std::shared_ptr<RightInfo>& rightInfo() const { return m_rightInfo; }
    const std::shared_ptr<DeckNavi>& deckNavi() const { return m_deckNavi; }
    const std::shared_ptr<QuickMenu>& quickMenu() const { return m_quickMenu; }
    const std::shared_ptr<Cha>& cha() const { return m_cha; }

protected:
    void buildFormParts() override;
    void clearFormParts() override;
    std::shared_ptr<korvane7::Section> makeOwnStep(Step step) override;
    void reviewBgSwitched(bool review) override;
    // A desktop template's points start by the parts that earn them; a phone template standing in
    // the card has its phone places, scaled and moved with it.
    QPoint pointPlace(const QString& code) const override;

private:
    std::shared_ptr<StudyBackGroundDesktop> m_bg;
    std::shared_ptr<Cha> m_cha;
    std::shared_ptr<QuickMenu> m_quickMenu;
    std::shared_ptr<RightInfo> m_rightInfo;
    std::shared_ptr<DeckNavi> m_deckNavi;
};

} // namespace zel
