#pragma once

#include "runtime/services/NativeFieldHost.h"

#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>
#include <vector>

namespace rt {

class QtNativeField;
class StageWindow;

// Native fields as Qt line edits on a widget laid over the stage. The host knows how the stage
// maps into that widget (it changes with the window's scale); each field's viewport and font
// follow. The edits are raised above their siblings, so they float over everything drawn.
class QtNativeFieldHost final : public NativeFieldHost {
public:
    explicit QtNativeFieldHost(QWidget* surface);
    ~QtNativeFieldHost() override;

    // Makes a host on the window's native-widget layer, installs it for the window's stage and
    // keeps the fields in place as the window scales. Call once per window.
    static std::shared_ptr<QtNativeFieldHost> attach(StageWindow& window);

    std::unique_ptr<NativeFieldPeer> createPeer(NativeFieldPeer::Events events) override;

    // Stage coordinates to the surface's coordinates.
    void setStageTransform(const QTransform& stageToSurface);
    // The vertical scale, which font sizes follow.
    double fontScale() const;
    QRect toSurface(const QRectF& stageRect) const;
    QWidget* surface() const { return m_surface; }

private:
    friend class QtNativeField;
    void forget(QtNativeField* field);

    QPointer<QWidget> m_surface;
    QTransform m_stageToSurface;
    std::vector<QtNativeField*> m_fields; // not owned: each removes itself when it goes
};

} // namespace rt
