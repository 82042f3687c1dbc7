#pragma once

#include "app/view/study/template/component/ReviewWrite.h"

namespace zel {

// The write mode of the desktop review card: the word typed on the computer's keyboard (a key panel
// without keys reads the letters, Backspace and Enter), no letter given beforehand, on the desktop
// card face.
class ReviewWriteDesktop : public ReviewWrite {
public:
    static inline const QString SYMBOL = QStringLiteral("ReviewWriteDesktop");
    static const ReviewWriteLayout& desktopLayout();

    ReviewWriteDesktop();
};

} // namespace zel
