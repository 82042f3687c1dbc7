#pragma once

#include "app/view/kit/SymbolPartsOf.h"
#include "runtime/display/Sprite.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

// One piece of a letter-scramble bank. A piece knows nothing of the answer: a press only sends
// SEND_UP (bubbling, no payload) from the piece, and the exercise that owns the bank decides what
// the press does. Exercises hold letter and delete pieces alike through this base and tell them
// apart by type(). Each kind stands on its own symbol, named after it.
class ScramblePiece : public rt::Sprite, public SymbolPartsOf {
public:
    static inline const QString SEND_UP = QStringLiteral("SEND_UP");
    static inline const QString SCRAMBLE_TYPE_KEY = QStringLiteral("SCRAMBLE_TYPE_KEY");
    static inline const QString SCRAMBLE_TYPE_DELETE = QStringLiteral("SCRAMBLE_TYPE_DELETE");

    // The character the piece stands for ("" for the delete piece).
    virtual QString character() const { return {}; }
    // Whether the piece is available (not drawn used).
    virtual bool isOn() const { return true; }
    uint idx() const { return m_index; }
    const QString& type() const { return m_scrambleType; }

    virtual void setKeyData(const QString& character, uint index) {
        Q_UNUSED(character);
        Q_UNUSED(index);
    }
    virtual void on() {}
    virtual void off() {}
    // Children out, off the parent; harmless a second time.
    virtual void dispose();

protected:
    explicit ScramblePiece(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
    void sendUp();

    uint m_index = 0;
    QString m_scrambleType;
};

using ScramblePiecePtr = std::shared_ptr<ScramblePiece>;

} // namespace zel
