#pragma once

#include "runtime/services/NativeFieldHost.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <vector>

namespace rt {

class QtNativeField;

// Native fields as Qt line edits on the widget that draws the stage. The window tells the host
// where the stage lies in the widget (it changes with the window's scale); each field's viewport
// and font follow. The edits are the widget's children raised above it, so they float over
// everything the stage draws.
class QtNativeFieldHost final : public NativeFieldHost {
public:
    explicit QtNativeFieldHost(QWidget* surface, QSizeF stageSize = {750, 1334});
    ~QtNativeFieldHost() override;

    std::unique_ptr<NativeFieldPeer> createPeer(NativeFieldPeer::Events events) override;

    // Where the stage is drawn in the surface, in the surface's coordinates.
    void setStageRect(const QRectF& rect);
    double scale() const;
    QRect toSurface(const QRectF& stageRect) const;
    QWidget* surface() const { return m_surface; }

private:
    friend class QtNativeField;
    void forget(QtNativeField* field);

    QPointer<QWidget> m_surface;
    QSizeF m_stageSize;
    QRectF m_stageRect;
    std::vector<QtNativeField*> m_fields; // not owned: each removes itself when it goes
};

} // namespace rt
