/*
 * Turns presses on the drawn keys and key-downs on the stage into the same few events on the
 * panel. Both paths store the character in m_key before they send GET_ALPHABET, so a listener
 * should read key() while it handles the event. A listener may dispose the panel during an event,
 * so handlers that go on to touch the keys afterwards test isDisposed() again. Shift is one flag
 * shared by both paths, and a typed letter uses it up.
 */
#include "app/view/common/KeyPanel.h"

#include "app/view/common/KeyAlphabet.h"
#include "app/view/common/SoundEffect.h"
#include "korvane7/system/Log.h"
#include "korvane7/system/Random.h"
#include "korvane7/viewControl/Slider.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"

namespace zel {

namespace {
// Accepts "$" plus exactly one character: "$q" is a letter key, while "$shift" and "$apo" are too
// long.
bool isLetterKeyName(const QString& name) { return name.size() == 2 && name.startsWith(QLatin1Char('$')); }
} // namespace

KeyPanel::KeyPanel(bool withKeys, bool withHardwareKeys)
    : SymbolView(QStringLiteral("KeyPanel")), m_withKeys(withKeys), m_withHardwareKeys(withHardwareKeys) {
    m_shiftBtn = part<rt::SimpleButton>(QStringLiteral("$shift"));
    m_deleteBtn = part<rt::SimpleButton>(QStringLiteral("$delete"));
    m_confirmBtn = part<rt::SimpleButton>(QStringLiteral("$confirmBtn"));
    m_apoBtn = part<rt::SimpleButton>(QStringLiteral("$apo"));
    m_downMc = part<rt::MovieClip>(QStringLiteral("downMc"));
    m_downMc->gotoAndStop(1);

    if (m_withKeys) {
        collectKeys();
        m_listeners.on(m_shiftBtn, rt::MouseEvent::MOUSE_DOWN, this, &KeyPanel::onShiftDown);
        m_listeners.on(m_deleteBtn, rt::MouseEvent::MOUSE_DOWN, this, &KeyPanel::onDeleteDown);
        m_listeners.on(m_confirmBtn, rt::MouseEvent::MOUSE_DOWN, this, &KeyPanel::onConfirmDown);
        m_listeners.on(m_apoBtn, rt::MouseEvent::MOUSE_DOWN, this, &KeyPanel::onApoDown);
    } else {
        setVisible(false);
    }
    m_listeners.on(m_downMc, rt::MouseEvent::CLICK, this, &KeyPanel::onTabClick);
    if (m_withHardwareKeys) {
        // The stage can be listened to only once the panel is on it. The flag records that this
        // waiting listener is still in place.
        m_waitingForStage = true;
        addEventListener(rt::Event::ADDED_TO_STAGE, this, &KeyPanel::onAddedToStage);
    }
}

KeyPanel::~KeyPanel() = default;

// The art places each letter key as a drawing named "$" + its letter; each is replaced, in its
// place and layer, by a key of its own.
void KeyPanel::collectKeys() {
    for (int i = 0; i < numChildren(); ++i) {
        const rt::DisplayObjectPtr placed = getChildAt(i);
        if (!placed || !isLetterKeyName(placed->name())) continue;
        auto key = std::make_shared<KeyAlphabet>();
        key->setName(placed->name());
        key->setX(placed->x());
        key->setY(placed->y());
        key->setKey(placed->name().mid(1).toLower());
        // Taking out and putting in at the same index leaves the child count as it was, so the
        // loop neither skips a child nor runs past the end.
        removeChildAt(i);
        addChildAt(key, i);
        // Read before the append, so it is the place the new key is about to get. It stays right
        // because keys are only added to m_keys, never removed or reordered.
        const int index = int(m_keys.size());
        m_keys.append(key);
        m_listeners.on(key, rt::MouseEvent::MOUSE_DOWN, [this, index](rt::Event&) { onLetterDown(index); }, this);
    }
}

void KeyPanel::playTyping(double cut) {
    SoundEffect::play(korvane7::Random::next() > cut ? SoundEffect::TYPING : SoundEffect::TYPING2);
}

void KeyPanel::send(const QString& type) {
    rt::Event event(type);
    dispatchEvent(event);
}

void KeyPanel::releaseKeys() {
    for (int index : std::as_const(m_pressed))
        if (index >= 0 && index < m_keys.size()) m_keys.at(index)->stand();
    m_pressed.clear();
}

void KeyPanel::toggleShift() {
    m_shift = !m_shift;
    for (const auto& key : std::as_const(m_keys)) {
        // The letter comes from the key's name rather than its label, so the label can be rebuilt
        // in either case at any time: "$q" gives "Q" with shift on and "q" with it off.
        const QString letter = key->name().mid(1);
        key->setKey(m_shift ? letter.toUpper() : letter.toLower());
    }
    // The hit face is drawn like the idle face: it brings the idle look back. The face under a
    // resting pointer follows, so the key looks as it is while the finger is still on it.
    const rt::DisplayObjectPtr face = m_shift ? m_shiftBtn->downState() : m_shiftBtn->hitTestState();
    m_shiftBtn->setUpState(face);
    m_shiftBtn->setOverState(face);
}

void KeyPanel::onLetterDown(int index) {
    if (isDisposed() || index < 0 || index >= m_keys.size()) return;
    playTyping(LETTER_SOUND_CUT);
    QString letter = m_keys.at(index)->name().mid(1).toLower();
    if (m_shift) {
        letter = letter.toUpper();
        // Shift is dropped before the event is sent, so the listener already finds isShift() false
        // and the keys relabelled, while `letter` has kept its capital.
        toggleShift();
    }
    m_key = letter;
    send(GET_ALPHABET);
    if (isDisposed()) return; // the listener ended the typing
    // Letting go of the former key before drawing this one pressed keeps m_pressed at one index at
    // most.
    releaseKeys();
    m_keys.at(index)->down();
    m_pressed.append(index);
}

void KeyPanel::onApoDown() {
    if (isDisposed()) return;
    m_key = QStringLiteral("'");
    playTyping(LETTER_SOUND_CUT);
    releaseKeys();
    send(GET_ALPHABET);
}

void KeyPanel::onDeleteDown() {
    if (isDisposed()) return;
    releaseKeys();
    playTyping(DELETE_SOUND_CUT);
    send(GET_DELTE);
}

void KeyPanel::onConfirmDown() {
    if (isDisposed()) return;
    releaseKeys();
    send(GET_CONFIRM);
}

void KeyPanel::onShiftDown() {
    if (isDisposed()) return;
    releaseKeys();
    playTyping(LETTER_SOUND_CUT);
    toggleShift();
}

void KeyPanel::onTabClick() {
    if (isDisposed()) return;
    // The new state is set before CHANGE_STATE goes out, so a listener that asks isHide() gets the
    // new value.
    setHideShowMode(!m_isHide);
    send(CHANGE_STATE);
}

void KeyPanel::setHideShowMode(bool hide) {
    if (isDisposed()) return;
    m_isHide = hide;
    m_downMc->gotoAndStop(hide ? 2 : 1);
    const double target = hide ? HIDDEN_Y : SHOWN_Y;
    // The slider is made on the first move and kept; later calls only give it a new target.
    if (!m_slider) {
        m_slider = std::make_unique<korvane7::Slider>(sharedAs<rt::DisplayObject>(), QStringLiteral("y"));
        m_slider->speed = 3;
        m_slider->attach = 0.05;
    }
    m_slider->move(target);
}

void KeyPanel::onAddedToStage() {
    if (!m_waitingForStage) return;
    m_waitingForStage = false;
    // Taken off after its first use, so putting the panel on a stage again does not add a second
    // key listener.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &KeyPanel::onAddedToStage);
    if (isDisposed() || !stage()) return;
    m_listeners.on(stage()->sharedAs<rt::Stage>(), rt::KeyboardEvent::KEY_DOWN, this, &KeyPanel::onStageKeyDown);
}

void KeyPanel::onStageKeyDown(rt::KeyboardEvent& event) {
    if (isDisposed()) return;
    const int code = event.keyCode;
    if (code == rt::KeyCode::CAPS_LOCK) {
        playTyping(LETTER_SOUND_CUT);
        toggleShift();
    } else if (code == rt::KeyCode::BACKSPACE) {
        send(GET_DELTE);
    } else if (code == rt::KeyCode::ENTER) {
        send(GET_CONFIRM);
    } else if (code >= rt::KeyCode::A && code <= rt::KeyCode::A + 25) {
        playTyping(LETTER_SOUND_CUT);
        const bool wasShift = m_shift;
        // The distance from A is the letter's place in the alphabet: a code of A + 2 gives u'a' +
        // 2, which is "c".
        const QChar letter(char16_t(u'a' + (code - rt::KeyCode::A)));
        m_key = (wasShift || event.shiftKey) ? QString(letter.toUpper()) : QString(letter);
        send(GET_ALPHABET);
        if (isDisposed()) return;
        // Unlike in onLetterDown(), shift is dropped after the event, so the listener still finds
        // isShift() true. A held hardware shift gives a capital by itself but leaves m_shift
        // alone, so nothing is toggled for it.
        if (wasShift) toggleShift();
    } else if (code == rt::KeyCode::QUOTE) {
        playTyping(LETTER_SOUND_CUT);
        m_key = QStringLiteral("'");
        send(GET_ALPHABET);
        if (isDisposed()) return;
        if (m_shift) toggleShift();
    } else {
        // Other keys leave here without reaching releaseKeys(), so a letter key drawn pressed
        // stays so.
        return;
    }
    if (!isDisposed()) releaseKeys();
}

void KeyPanel::dispose() {
    if (isDisposed()) return;
    korvane7::Log::func(QStringLiteral("KeyPanel.dispose"));
    if (m_slider) m_slider->dispose();
    m_slider.reset();
    m_listeners.clear();
    // Needed only if the panel never reached a stage; otherwise onAddedToStage() has already
    // removed this listener.
    if (m_waitingForStage) removeEventListener(rt::Event::ADDED_TO_STAGE, this, &KeyPanel::onAddedToStage);
    m_waitingForStage = false;
    for (const auto& key : std::as_const(m_keys)) key->dispose();
    m_pressed.clear();
    SymbolView::dispose();
}

} // namespace zel
