#pragma once

#include "app/view/mypage/MyInfoForm.h"

#include <memory>

namespace zel {

class ScrollPane;

// The desktop profile form, laid over my page's main panel: the my-info form (MyInfoForm) without
// the withdrawal, on one panel whose content rests at three places (y 84, -11 and -106), moved by
// the wheel, by its bar and, to the last, by the focus of a password field. The close button
// disposes it; it says so first with EVENT_CLOSE_PROFILE (bubbling), on which the screen refills
// its main panel.
class ProfileChange : public MyInfoForm {
public:
    static inline const QString EVENT_CLOSE_PROFILE = QStringLiteral("EVENT_CLOSE_PROFILE");
    // The content's three places: y 84 - position × a third of the line.
    static constexpr double LINE_HEIGHT = 285;
    static constexpr double STEP = LINE_HEIGHT / 3;
    static constexpr double TOP_Y = 84;
    static constexpr int LAST_POSITION = 2;
    static constexpr double BAR_X = 1100;
    static constexpr double BAR_Y = 134;
    static constexpr double BAR_RANGE = 518;

    ProfileChange();
    ~ProfileChange() override;

    void scrollEH(int delta);
    void dispose() override;

    const std::shared_ptr<ScrollPane>& pane() const { return m_pane; }

protected:
    void onPasswordFocus() override;

private:
    void onClose();

    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<ScrollPane> m_pane;
};

} // namespace zel
