/*
 * Sorts the given texts into fields by request type, so their order means something different for
 * each type.
 */
#include "app/model/vo/CommonRequestData.h"

#include "app/model/SettingState.h"

namespace zel {

CommonRequestData::CommonRequestData(uint type, const QString& first, const QString& second, const QString& third)
    : type(type) {
    switch (type) {
    case AIM:
        attribute1 = first;
        attribute2 = second;
        nextStepType = third;
        break;
    case BUG_REPORT:
        attribute1 = first;
        nextStepType = second;
        break;
    case SETTING_STATE:
        // The texts passed in are ignored; the settings are captured when the object is built.
        attribute1 = SettingState::write();
        attribute2 = SettingState::writeValues();
        break;
    default:
        break;
    }
}

} // namespace zel
