/*
 * Wraps the KeyAlphabet symbol as a key whose state lives in its two parts: the text field holds
 * the label and the clip's frame tells whether it is pressed, with no copy kept beside them.
 */
#include "app/view/common/KeyAlphabet.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

KeyAlphabet::KeyAlphabet(const QString& label) : SymbolView(QStringLiteral("KeyAlphabet")) {
    m_keyTf = part<rt::TextField>(QStringLiteral("keyTf"));
    m_keyBg = part<rt::MovieClip>(QStringLiteral("keyBg"));
    // Keeps the letter from being a mouse target of its own.
    m_keyTf->setMouseEnabled(false);
    m_keyBg->gotoAndStop(1);
    setKey(label);
}

void KeyAlphabet::setKey(const QString& text) { m_keyTf->setText(text); }

QString KeyAlphabet::label() const { return m_keyTf->text(); }

void KeyAlphabet::down() { m_keyBg->gotoAndStop(2); }

void KeyAlphabet::stand() { m_keyBg->gotoAndStop(1); }

bool KeyAlphabet::isDown() const { return m_keyBg->currentFrame() == 2; }

void KeyAlphabet::dispose() { SymbolView::dispose(); }

} // namespace zel
