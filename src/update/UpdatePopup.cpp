/*
 * Puts the caller's own captions on the okBtn.tf and cancelBtn.tf fields once the CommonPopup
 * constructor has run with the text.
 */
#include "update/UpdatePopup.h"

#include "runtime/display/TextField.h"

namespace zel {

UpdatePopup::UpdatePopup(const QString& text, const QString& okCaption, const QString& cancelCaption)
    : CommonPopup(text, true) {
    setName(QStringLiteral("UpdatePopup"));
    part<rt::TextField>(QStringLiteral("okBtn.tf"))->setText(okCaption);
    part<rt::TextField>(QStringLiteral("cancelBtn.tf"))->setText(cancelCaption);
}

} // namespace zel
