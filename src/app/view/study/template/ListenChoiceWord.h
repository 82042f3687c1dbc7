#pragma once

#include "app/view/study/template/ChoiceCard.h"
#include "korvane7/viewControl/BtnMotionBundle.h"

namespace zel {

// The listening choice: the word is spoken but not written, a round button speaks it again at
// every press, the learner picks its Korean meaning; the word and its pronunciation appear once
// the card is answered or forgotten.
class ListenChoiceWord : public ChoiceCard {
public:
    ListenChoiceWord();

    bool init() override;
    void setMakeAnswerData(QStringList list) override;
    void dispose() override;

    const std::shared_ptr<rt::MovieClip>& soundBtn() const { return m_soundBtn; }

protected:
    const ChoiceLayout& layoutFor(bool phone) const override;
    void takeParts() override;
    void onPick(const std::shared_ptr<RowChoice>& row) override;
    void showAnswer() override;

private:
    void onSoundDown();
    void revealWord();

    // Where the revealed word stands: its x (the band is the layout's).
    double m_wordX = 0;
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_dictionTf;
    std::shared_ptr<rt::MovieClip> m_soundBtn;
    korvane7::BtnMotionBundle m_soundMotion;
};

} // namespace zel
