#pragma once

#include "app/view/kit/SymbolView.h"

#include <memory>

namespace zel {

// Puts `made` where the symbol drew the part `name` of `root` (same name, place and depth) and
// takes the drawn part out: a part that has a class of its own is drawn as a stand-in and the
// code gives its place to the class.
template <class T>
std::shared_ptr<T> placeInstead(rt::DisplayObjectContainer& root, const QString& symbol, const QString& name,
                                std::shared_ptr<T> made) {
    const auto drawn = SymbolParts::require<rt::DisplayObject>(root, symbol, name);
    made->setName(name);
    made->setX(drawn->x());
    made->setY(drawn->y());
    made->setVisible(drawn->visible());
    if (auto* interactive = dynamic_cast<rt::InteractiveObject*>(drawn.get()))
        made->setMouseEnabled(interactive->mouseEnabled());
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(drawn.get()))
        made->setMouseChildren(container->mouseChildren());
    root.addChildAt(made, root.getChildIndex(drawn.get()));
    root.removeChild(drawn);
    return made;
}

} // namespace zel
