/*
 * Supplies the desktop measures to the shared write mode, with no first-letter hint and no keys on
 * screen; the typing flow stays in the base class.
 */
#include "app/view/study/template/component/ReviewWriteDesktop.h"

#include "app/view/study/template/component/PreviewModule.h"

namespace zel {

const ReviewWriteLayout& ReviewWriteDesktop::desktopLayout() {
    static const ReviewWriteLayout desktop{SYMBOL, 330, 320, {32, 28, 24}, {50, 46, 44, 35}, false, false,
                                              PreviewModule::desktopLayout()};
    return desktop;
}

ReviewWriteDesktop::ReviewWriteDesktop() : ReviewWrite(desktopLayout()) {}

} // namespace zel
