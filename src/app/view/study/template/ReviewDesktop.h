#pragma once

#include "app/view/study/template/Review.h"

namespace zel {

class ReviewKeyHelp;

// The review card of the desktop form: the phone card's flash card and write mode on the desktop
// card face, read by keys as well: Space flips, Enter confirms, the right arrow sends the card on
// (default study) and 0 sets or clears the star, in write mode too. A word that is written is typed
// on the computer's keyboard (ReviewWriteDesktop). The key help shows the keys until it is closed.
class ReviewDesktop : public Review {
public:
    static inline const QString SYMBOL = QStringLiteral("ReviewDesktop");
    static constexpr int KEY_0 = 48, PAD_0 = 96, KEY_RIGHT = 39, KEY_SPACE = 32;
    static constexpr double KEY_HELP_X = 320;
    static constexpr double KEY_HELP_Y = 908;
    static const ReviewLayout& desktopLayout();

    ReviewDesktop();

    bool init() override;
    void pressEnter() override;
    void pressEtc(int keyCode) override;
    // A wheel turn moves the word detail panel while it is open.
    void scrollEH(double delta) override;
    void dispose() override;

    std::shared_ptr<ReviewKeyHelp> keyHelpPanel() const { return m_keyHelp; }

protected:
    std::shared_ptr<ReviewWrite> makeWriteView() const override;

private:
    // Keys act until the card is confirmed or sent on.
    bool takesKeys() const { return isPressKeyEnabled && !isLockEvent && !isBlockComplete(); }

    std::shared_ptr<ReviewKeyHelp> m_keyHelp;
};

} // namespace zel
