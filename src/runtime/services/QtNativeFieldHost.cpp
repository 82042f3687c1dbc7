/*
 * Makes the Qt fields of one surface and holds the transform that places them. A new transform is
 * stored first, then each registered field lays itself out from it.
 */
#include "runtime/services/QtNativeFieldHost.h"

#include "runtime/display/StageWindow.h"
#include "runtime/services/QtNativeField.h"

#include <algorithm>
#include <cmath>

namespace rt {

QtNativeFieldHost::QtNativeFieldHost(QWidget* surface) : m_surface(surface) {}

std::shared_ptr<QtNativeFieldHost> QtNativeFieldHost::attach(StageWindow& window) {
    auto host = std::make_shared<QtNativeFieldHost>(window.overlayLayer());
    // Set before the install, since the signal reports only later changes and a field may be made
    // at once.
    host->setStageTransform(window.stageToWindow());
    std::weak_ptr<QtNativeFieldHost> weak = host;
    // A weak capture, so the connection does not keep the host alive.
    QObject::connect(&window, &StageWindow::stageTransformChanged, window.overlayLayer(), [weak](const QTransform& t) {
        if (auto h = weak.lock()) h->setStageTransform(t);
    });
    NativeFieldHost::install(window.stage(), host);
    return host;
}

QtNativeFieldHost::~QtNativeFieldHost() {
    // A field may outlive the host; its destructor then skips forget().
    for (QtNativeField* field : m_fields) field->m_host = nullptr;
}

std::unique_ptr<NativeFieldPeer> QtNativeFieldHost::createPeer(NativeFieldPeer::Events events) {
    auto field = std::make_unique<QtNativeField>(*this, std::move(events));
    m_fields.push_back(field.get());
    return field;
}

void QtNativeFieldHost::setStageTransform(const QTransform& stageToSurface) {
    m_stageToSurface = stageToSurface;
    for (QtNativeField* field : m_fields) field->layout();
}

double QtNativeFieldHost::fontScale() const {
    // The sign is dropped for a flipped stage; a zero scale falls back to 1.
    return std::abs(m_stageToSurface.m22()) > 0 ? std::abs(m_stageToSurface.m22()) : 1.0;
}

QRect QtNativeFieldHost::toSurface(const QRectF& stageRect) const {
    // Rounds outwards: edges at 10.4 and 30.6 become 10 and 31.
    return m_stageToSurface.mapRect(stageRect).toAlignedRect();
}

void QtNativeFieldHost::forget(QtNativeField* field) {
    std::erase(m_fields, field);
}

} // namespace rt
