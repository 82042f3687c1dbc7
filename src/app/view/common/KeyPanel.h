#pragma once

#include "app/view/kit/ListenerSet.h"
#include "app/view/kit/SymbolView.h"
#include "runtime/core/EventDispatcher.h"

#include <QList>
#include <QString>
#include <memory>

namespace korvane7 {
class Slider;
}
namespace rt {
class KeyboardEvent;
class MovieClip;
class SimpleButton;
class Stage;
} // namespace rt

namespace zel {

class KeyAlphabet;

// The English letter keyboard of the writing exercises: 26 letter keys, a one-shot shift, delete,
// confirm and apostrophe, and a tab that slides the keys down out of view and back. It also hears
// the hardware keyboard on the whole stage, so typing and tapping send the same events. It knows
// nothing of answers: each key is a plain event on the panel, and the listener reads key().
//
// Built without keys it is invisible and only the hardware keyboard acts (the letter scramble).
// Keys act on press. A letter key stays drawn pressed until the next key of any kind is handled.
class KeyPanel : public SymbolView {
public:
    static inline const QString GET_ALPHABET = QStringLiteral("GET_ALPHABET");
    static inline const QString GET_DELTE = QStringLiteral("GET_DELTE");
    static inline const QString GET_CONFIRM = QStringLiteral("GET_CONFIRM");
    static inline const QString CHANGE_STATE = QStringLiteral("CHANGE_STATE");

    // The panel's vertical place when shown and when slid away (the tab stays in view).
    static constexpr double SHOWN_Y = 0;
    static constexpr double HIDDEN_Y = 475;
    // A letter key plays the first typing sound above this draw, the delete key above the second.
    static constexpr double LETTER_SOUND_CUT = 0.8;
    static constexpr double DELETE_SOUND_CUT = 0.5;

    explicit KeyPanel(bool withKeys = true, bool withHardwareKeys = true);
    ~KeyPanel() override;

    // The last character typed: one letter in the case it was typed in, or "'".
    const QString& key() const { return m_key; }
    bool isHide() const { return m_isHide; }
    bool isShift() const { return m_shift; }
    // Slides the panel away (true) or back (false); sends no CHANGE_STATE.
    void setHideShowMode(bool hide);
    void dispose() override;

    const QList<std::shared_ptr<KeyAlphabet>>& keys() const { return m_keys; }

private:
    void collectKeys();
    void onLetterDown(int index);
    void onApoDown();
    void onDeleteDown();
    void onConfirmDown();
    void onShiftDown();
    void onTabClick();
    void onAddedToStage();
    void onStageKeyDown(rt::KeyboardEvent& event);

    void toggleShift();
    void releaseKeys();
    void send(const QString& type);
    static void playTyping(double cut);

    bool m_withKeys;
    bool m_withHardwareKeys;
    bool m_isHide = false;
    bool m_shift = false;
    QString m_key;
    QList<std::shared_ptr<KeyAlphabet>> m_keys;
    QList<int> m_pressed; // letter keys drawn pressed, by their place in m_keys
    std::shared_ptr<rt::SimpleButton> m_shiftBtn;
    std::shared_ptr<rt::SimpleButton> m_deleteBtn;
    std::shared_ptr<rt::SimpleButton> m_confirmBtn;
    std::shared_ptr<rt::SimpleButton> m_apoBtn;
    std::shared_ptr<rt::MovieClip> m_downMc;
    std::unique_ptr<korvane7::Slider> m_slider;
    // The keys' and buttons' listeners, and the stage's for hardware keys.
    ListenerSet m_listeners;
    bool m_waitingForStage = false;
};

} // namespace zel
