/*
 * Starts the application in its phone form, on that form's stage.
 */
#include "app/ZelMobileMain.h"

namespace zel {

void ZelMobileMain::start() {
    startApplication(QStringLiteral("ZelMobileMain"), AppForm::phone());
}

} // namespace zel
