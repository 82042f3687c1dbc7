#pragma once

#include "korvane7/viewControl/BtnMotion.h"

#include <QList>
#include <memory>

namespace korvane7 {

// The press motions of one view's buttons: made with addBtns when the view is built, taken off
// with removeBtns in its dispose.
class BtnMotionBundle {
public:
    using Buttons = QList<std::shared_ptr<rt::DisplayObject>>;

    // A new bundle, one motion per button in list order; `buttons` is emptied. The motions of an
    // earlier bundle stay on their buttons.
    void addBtns(Buttons& buttons);
    void addBtns(Buttons&& buttons) { addBtns(buttons); }
    void removeBtns();

    const QList<std::shared_ptr<BtnMotion>>& bundle() const { return m_bundle; }

private:
    QList<std::shared_ptr<BtnMotion>> m_bundle;
};

} // namespace korvane7
