#pragma once

#include "app/view/study/template/component/ScramblePiece.h"

namespace zel {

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
