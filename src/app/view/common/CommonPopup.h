#pragma once

#include "korvane7/viewControl/BtnMotionBundle.h"
#include "app/view/kit/SymbolView.h"

#include <QString>
#include <optional>

namespace rt {
class MouseEvent;
class MovieClip;
class TextField;
}

namespace zel {

// The one message box of the app: a text with OK, or with OK and cancel. It reports which button
// was pressed, once, and never decides what follows: its owner listens on it, then disposes it.
class CommonPopup : public SymbolView {
public:
    static inline const QString EVENT_POPUP_OK = QStringLiteral("EVENT_POPUP_OK");
    static inline const QString EVENT_POPUP_CANCEL = QStringLiteral("EVENT_POPUP_CANCEL");
    // Captions of the study-type question.
    static inline const QString SHORT_STUDY_CAPTION = QStringLiteral("단기학습");
    static inline const QString LONG_STUDY_CAPTION = QStringLiteral("장기학습");

    // Without a text the symbol's text stays.
    explicit CommonPopup(const std::optional<QString>& text = std::nullopt, bool isTwoBtn = false);
    ~CommonPopup() override;

    // "^" marks a line break; a pair "^^", taken from the left, stays as it is.
    static QString caretsToBreaks(const QString& text);

    // Shows the string unchanged (no caret rule, no new fit).
    void setData(const QString& text);
    // A question whose OK cannot be undone (a lesson reset, a withdrawal): OK in the destructive red.
    void setDestructive();
    // Takes the popup off the screen; harmless in any state and when repeated.
    void dispose() override;

    const std::shared_ptr<rt::TextField>& tf() const { return m_tf; }
    const std::shared_ptr<rt::MovieClip>& okBtn() const { return m_okBtn; }
    const std::shared_ptr<rt::MovieClip>& cancelBtn() const { return m_cancelBtn; }

private:
    void fit();
    void arm(const std::shared_ptr<rt::MovieClip>& button);
    void disarm();
    void onClick(rt::MouseEvent& event);

    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<rt::MovieClip> m_okBtn;
    std::shared_ptr<rt::MovieClip> m_cancelBtn;
    korvane7::BtnMotionBundle m_motions;
    bool m_isMobile = true;
    bool m_armed = false;
};

} // namespace zel
