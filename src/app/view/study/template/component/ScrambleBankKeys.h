#pragma once

#include "app/view/study/template/component/ScramblePiece.h"

#include <QList>
#include <QString>

namespace zel {

// A bank read from the computer's keyboard (the desktop form): the piece a typed letter presses
// (the last-made available letter piece of exactly that character, letter case counting), the
// delete piece, and a press as a tap gives it. Null when there is none.
struct ScrambleBankKeys {
    static ScramblePiecePtr letterPiece(const QList<ScramblePiecePtr>& bank, const QString& key);
    static ScramblePiecePtr deletePiece(const QList<ScramblePiecePtr>& bank);
    static void press(const ScramblePiecePtr& piece);
};

} // namespace zel
