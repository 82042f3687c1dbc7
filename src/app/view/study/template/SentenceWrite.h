#pragma once

#include "app/view/study/CardComponent.h"
#include "runtime/core/TimerHandle.h"
#include "runtime/display/TextField.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace zel {

class KeyPanel;
class MasterStamp;
class MorePanel;
class SentenceWriteBlankModule;

// Where a form of the sentence write draws: the translation's and the hint's places, whether a
// short-term card takes the phone's higher places, the colour of its texts in long-term study, whether
// the letters come from an on-screen keyboard or from the computer's keyboard alone, and where the
// mastered stamp stands; the word detail panel's layout and the sentence pieces' sizes.
struct MorePanelLayout;
struct SentenceWriteBlankLayout;
struct SentenceWriteLayout {
    QPointF korAt;
    QPointF hintIconAt;
    double hintY;
    double hintX;
    bool shortTermPlaces;
    quint32 longTermColour;
    bool onScreenKeys;
    bool desktopStamp;
    const MorePanelLayout& detail;
    const SentenceWriteBlankLayout& blanks;
};

// The card's example sentence with its answer words left as boxes, the translation below and a
// hint that reveals the meaning; the learner types the words on the on-screen keyboard (on the
// desktop on the computer's keyboard, through a key panel without keys). A miss on a
// new card ends it wrong; on any other card the learner tries again over the answers in grey, and a
// later hit still ends it wrong. In long-term study a first-try hit is stamped as mastered.
// A sentence without parentheses has nothing to type: the template reports it as unusable.
class SentenceWrite : public CardComponent {
public:
    static constexpr int KEYS_DELAY_MS = 1300;
    static constexpr int NEW_CARD_MISS_MS = 2000;
    // The result delays after the check (and after Enter): SET_TIME_NC_SW - 1000, + 0 and + 700.
    static constexpr int LONG_PANEL_MS = 300;
    static constexpr int RESULT_MS = 1300;
    static constexpr int RETRY_RESULT_MS = 2000;
    static constexpr int STAMP_AFTER_PANEL_MS = 1000;

    static const SentenceWriteLayout& phoneLayout();
    static const SentenceWriteLayout& desktopLayout();

    SentenceWrite();

    bool init() override;
    void pressEnter() override;
    // A wheel turn moves the word detail panel while it is up.
    void scrollEH(double delta) override;
    void dispose() override;
    void stopTestTemplate() override { m_stopped = true; }
    void startTestTemplate() override { m_stopped = false; }

    bool isTryAgain() const { return m_isTryAgain; }
    bool isUseHint() const { return m_isUseHint; }
    std::shared_ptr<SentenceWriteBlankModule> module() const { return m_module; }
    std::shared_ptr<KeyPanel> keyPanel() const { return m_keyPanel; }
    std::shared_ptr<MorePanel> morePanel() const { return m_morePanel; }
    std::shared_ptr<MasterStamp> stamp() const { return m_stamp; }

protected:
    void showAnswer() override;
    void onClickEnterEH() override;

private:
    void start(bool retry);
    void openKeys();
    void closeKeys();
    void onHint();
    void showHint();
    void onAlphabet();
    void onDelete();
    void onConfirm();
    void onHit();
    void onMiss();
    void openMorePanel(bool withEnter);
    void reportRight();
    void reportWrong();
    void after(int ms, std::function<void()> fn);

    const SentenceWriteLayout* m_layout = &phoneLayout();
    std::shared_ptr<rt::TextField> m_hintTf, m_korTf;
    std::shared_ptr<rt::Sprite> m_hintIcon;
    std::shared_ptr<SentenceWriteBlankModule> m_module;
    std::shared_ptr<KeyPanel> m_keyPanel;
    std::shared_ptr<MorePanel> m_morePanel;
    std::shared_ptr<MasterStamp> m_stamp;
    QString m_answer;
    double m_korTop = 0;
    double m_korLeft = 0;
    bool m_isUseHint = false;
    bool m_isTryAgain = false;
    bool m_isMoreMode = false;
    bool m_isMasterStampOnce = false;
    bool m_inputLocked = false;
    bool m_enterDone = false;
    bool m_checked = false;
    bool m_stopped = false;
    std::vector<rt::TimerHandle> m_timers;
};

} // namespace zel
