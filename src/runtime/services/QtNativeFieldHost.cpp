#include "runtime/services/QtNativeFieldHost.h"

#include "runtime/services/QtNativeField.h"

#include <algorithm>
#include <cmath>

namespace rt {

QtNativeFieldHost::QtNativeFieldHost(QWidget* surface, QSizeF stageSize)
    : m_surface(surface), m_stageSize(stageSize), m_stageRect(QPointF(0, 0), stageSize) {}

QtNativeFieldHost::~QtNativeFieldHost() {
    for (QtNativeField* field : m_fields) field->m_host = nullptr;
}

std::unique_ptr<NativeFieldPeer> QtNativeFieldHost::createPeer(NativeFieldPeer::Events events) {
    auto field = std::make_unique<QtNativeField>(*this, std::move(events));
    m_fields.push_back(field.get());
    return field;
}

void QtNativeFieldHost::setStageRect(const QRectF& rect) {
    m_stageRect = rect;
    for (QtNativeField* field : m_fields) field->layout();
}

double QtNativeFieldHost::scale() const {
    return m_stageSize.width() > 0 ? m_stageRect.width() / m_stageSize.width() : 1.0;
}

QRect QtNativeFieldHost::toSurface(const QRectF& stageRect) const {
    const double s = scale();
    const QRectF r(m_stageRect.x() + stageRect.x() * s, m_stageRect.y() + stageRect.y() * s, stageRect.width() * s,
                   stageRect.height() * s);
    return r.toAlignedRect();
}

void QtNativeFieldHost::forget(QtNativeField* field) {
    std::erase(m_fields, field);
}

} // namespace rt
