/*
 * Adds the member's own like to the loaded count or takes it out, so 5 that came liked shows 4
 * once the heart is off.
 */
#include "app/model/module/LikeCountRules.h"

#include "korvane7/data/JsonReader.h"

#include <QJsonValue>

namespace zel {

int LikeCountRules::shown(const QString& loaded, bool cameLiked, bool likedNow) {
    const int count = korvane7::JsonReader(QJsonValue(loaded)).asInt();
    if (likedNow) return cameLiked ? count : count + 1;
    return cameLiked ? count - 1 : count;
}

} // namespace zel
