#pragma once

#include "runtime/display/Sprite.h"

#include <QList>
#include <memory>

namespace zel {

class EmblemItem;

// The layer of emblem overlays over a costume figure: it makes the overlay of each emblem id it
// is given, each on top of the ones before, and lets them all go together.
class ChaEmblem : public rt::Sprite {
public:
    static inline const QString NAME = QStringLiteral("emblem");

    ChaEmblem();
    ~ChaEmblem() override;

    // Makes the overlay of `emblemId` for `stage` on top; an id without an overlay makes nothing.
    // A partner badge on a phone figure bubbles EmblemItem::EVENT_KIVO.
    void makeEmblem(uint emblemId, uint stage = 0);
    // Disposes every overlay, oldest first, and takes the container off.
    void dispose();

    const QList<std::shared_ptr<EmblemItem>>& emblems() const { return m_emblems; }

private:
    QList<std::shared_ptr<EmblemItem>> m_emblems;
};

} // namespace zel
