#pragma once

#include "app/view/study/template/component/ScramblePiece.h"

#include <QString>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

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

} // namespace zel
