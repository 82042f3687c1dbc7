#include "app/model/vo/PointData.h"

#include "korvane7/system/Log.h"
#include "korvane7/system/Random.h"

#include <algorithm>
#include <cmath>

namespace zel {

void PointData::setData(const QString& code, const QString& points) {
    pointNames.append(code);
    pointValues.append(points);
}

QString PointData::getPointValue(const QString& code) const {
    const qsizetype i = pointNames.indexOf(code);
    return i >= 0 && i < pointValues.size() ? pointValues.at(i) : QStringLiteral("0");
}

QPoint PointData::getPointPosition(const QString& code) {
    struct Place {
        const char* code;
        int x;
        int y;
    };
    static constexpr Place places[] = {
        {"12", 259, 196}, {"14", 219, 246}, {"2", 119, 346}, {"6", 119, 176}, {"15", 189, 156},
        {"10", 189, 156}, {"1", 700, 1200}, {"3", 671, 621}, {"13", 177, 459}, {"16", 97, 259},
    };
    for (const Place& p : places) {
        if (code == QLatin1String(p.code))
            return QPoint(p.x, p.y);
    }
    const int spread = static_cast<int>(std::floor(korvane7::Random::next() * 50));
    return QPoint(300 + std::clamp(spread, 0, 49), 600);
}

void PointData::brefing() const {
    for (qsizetype i = pointNames.size() - 1; i >= 0; --i) {
        korvane7::Log::send(pointNames.at(i));
        korvane7::Log::send(pointValues.value(i));
        korvane7::Log::blank();
    }
}

} // namespace zel
