#pragma once

#include "app/view/kit/SymbolView.h"

#include <memory>

namespace zel {

// Puts a view of its own class where the art placed a drawing of it: same name, place, scale and
// layer. The drawn stand-in is dropped. Throws ViewPartError when the art lacks it.
template <class T>
std::shared_ptr<T> replacePlacedPart(rt::DisplayObjectContainer& root, const QString& symbol, const QString& name,
                                     std::shared_ptr<T> made) {
    const auto placed = SymbolParts::require<rt::DisplayObject>(root, symbol, name);
    rt::DisplayObjectContainer* holder = placed->parent();
    made->setName(name);
    made->setX(placed->x());
    made->setY(placed->y());
    made->setScaleX(placed->scaleX());
    made->setScaleY(placed->scaleY());
    made->setVisible(placed->visible());
    if (holder) {
        const int index = holder->getChildIndex(placed.get());
        holder->removeChild(placed);
        holder->addChildAt(made, index);
    }
    return made;
}

} // namespace zel
