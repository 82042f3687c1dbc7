#pragma once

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
// apart by type().
class ScramblePiece : public rt::Sprite {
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
    void sendUp();

    uint m_index = 0;
    QString m_scrambleType;
};

using ScramblePiecePtr = std::shared_ptr<ScramblePiece>;

// A bank read from the computer's keyboard (the desktop form): the piece a typed letter presses
// (the last-made available letter piece of exactly that character, letter case counting), the
// delete piece, and a press as a tap gives it. Null when there is none.
struct ScrambleBankKeys {
    static ScramblePiecePtr letterPiece(const QList<ScramblePiecePtr>& bank, const QString& key);
    static ScramblePiecePtr deletePiece(const QList<ScramblePiecePtr>& bank);
    static void press(const ScramblePiecePtr& piece);
};

// A letter piece: `tf` shows its character, `frame` draws it available (frame 1) or used (frame 2).
// It hears the pointer from setKeyData on; a press silences it until on(), so one press gives one
// SEND_UP however fast the learner taps.
class ScrambleKeyPiece : public ScramblePiece {
public:
    static constexpr int KEEP_FRAME = 1;
    static constexpr int USED_FRAME = 2;

    ScrambleKeyPiece();

    QString character() const override;
    bool isOn() const override;
    void setKeyData(const QString& character, uint index) override;
    void on() override;
    void off() override;
    void dispose() override;

    bool isListening() const { return m_listening; }

private:
    void onPress();
    void listen(bool on);

    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<rt::MovieClip> m_frame;
    bool m_listening = false;
};

// The delete piece: always available, one SEND_UP per press.
class ScrambleDeletePiece : public ScramblePiece {
public:
    ScrambleDeletePiece();
    void dispose() override;

private:
    void onPress();
    bool m_listening = false;
};

} // namespace zel
