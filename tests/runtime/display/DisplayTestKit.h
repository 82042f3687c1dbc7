#pragma once

#include "runtime/display/Sprite.h"

#include <QString>
#include <memory>

namespace zeltest {

// A named sprite filled with one rectangle (or round rectangle), placed in its parent.
inline std::shared_ptr<rt::Sprite> box(const QString& name, double x, double y, double w, double h,
                                       quint32 color = 0x336699, double radius = 0) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    s->graphics().beginFill(color);
    if (radius > 0) s->graphics().drawRoundRect(0, 0, w, h, radius * 2);
    else s->graphics().drawRect(0, 0, w, h);
    return s;
}

} // namespace zeltest
