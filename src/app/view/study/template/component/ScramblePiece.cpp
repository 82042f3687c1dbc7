#include "app/view/study/template/component/ScramblePiece.h"

#include "app/view/vComponent/SymbolView.h"
#include "runtime/core/Event.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

void ScramblePiece::dispose() {
    removeChildren();
    removeFromParent();
}

void ScramblePiece::sendUp() { dispatchEvent(SEND_UP, true); }

ScramblePiecePtr ScrambleBankKeys::letterPiece(const QList<ScramblePiecePtr>& bank, const QString& key) {
    for (qsizetype i = bank.size() - 1; i >= 0; --i)
        if (bank[i]->type() == ScramblePiece::SCRAMBLE_TYPE_KEY && bank[i]->isOn() && bank[i]->character() == key)
            return bank[i];
    return nullptr;
}

ScramblePiecePtr ScrambleBankKeys::deletePiece(const QList<ScramblePiecePtr>& bank) {
    for (const auto& piece : bank)
        if (piece->type() == ScramblePiece::SCRAMBLE_TYPE_DELETE) return piece;
    return nullptr;
}

void ScrambleBankKeys::press(const ScramblePiecePtr& piece) {
    if (!piece) return;
    const ScramblePiecePtr kept = piece; // the press may clear the bank
    rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
    kept->dispatchEvent(down);
}

ScrambleKeyPiece::ScrambleKeyPiece() {
    const QString symbol = QStringLiteral("ScrambleKeyPiece");
    SymbolParts::build(*this, symbol);
    setName(symbol);
    m_tf = SymbolParts::require<rt::TextField>(*this, symbol, QStringLiteral("tf"));
    m_frame = SymbolParts::require<rt::MovieClip>(*this, symbol, QStringLiteral("frame"));
    m_frame->gotoAndStop(KEEP_FRAME);
    m_scrambleType = SCRAMBLE_TYPE_KEY;
}

QString ScrambleKeyPiece::character() const { return m_tf ? m_tf->text() : QString(); }

bool ScrambleKeyPiece::isOn() const { return !m_frame || m_frame->currentFrame() != USED_FRAME; }

void ScrambleKeyPiece::setKeyData(const QString& character, uint index) {
    m_index = index;
    m_tf->setText(character);
    m_tf->setMouseEnabled(false);
    listen(true);
}

void ScrambleKeyPiece::onPress() {
    listen(false);
    sendUp();
}

void ScrambleKeyPiece::on() {
    if (m_frame) m_frame->gotoAndStop(KEEP_FRAME);
    listen(true);
}

void ScrambleKeyPiece::off() {
    if (m_frame) m_frame->gotoAndStop(USED_FRAME);
    listen(false);
}

void ScrambleKeyPiece::listen(bool on) {
    if (on == m_listening) return;
    m_listening = on;
    if (on) addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrambleKeyPiece::onPress);
    else removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrambleKeyPiece::onPress);
    setButtonMode(on);
}

void ScrambleKeyPiece::dispose() {
    listen(false);
    ScramblePiece::dispose();
}

ScrambleDeletePiece::ScrambleDeletePiece() {
    const QString symbol = QStringLiteral("ScrambleDeletePiece");
    SymbolParts::build(*this, symbol);
    setName(symbol);
    m_scrambleType = SCRAMBLE_TYPE_DELETE;
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrambleDeletePiece::onPress);
    m_listening = true;
    setButtonMode(true);
}

void ScrambleDeletePiece::onPress() { sendUp(); }

void ScrambleDeletePiece::dispose() {
    if (m_listening) removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ScrambleDeletePiece::onPress);
    m_listening = false;
    ScramblePiece::dispose();
}

} // namespace zel
