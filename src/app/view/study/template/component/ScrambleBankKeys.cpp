/*
 * Finds the bank piece that a typed key stands for and presses it by dispatching the mouse-down a
 * pointer would give.
 */
#include "app/view/study/template/component/ScrambleBankKeys.h"

#include "runtime/display/MouseEvent.h"

namespace zel {

// Searches from the end: with two available "e" pieces the later one is taken, and once that is
// off the next "e" finds the earlier.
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

} // namespace zel
