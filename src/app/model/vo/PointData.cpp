#include "app/model/vo/PointData.h"

#include "korvane7/system/Log.h"
#include "korvane7/system/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zel {

void PointData::setData(const QString& code, const QString& points) {
    pointNames.append(code);
    pointValues.append(points);
}

QString PointData::getPointValue(const QString& code) const {
    const qsizetype i = pointNames.indexOf(code);
    return i >= 0 && i < pointValues.size() ? pointValues.at(i) : QStringLiteral("0");
}

namespace {
struct Place {
    const char* code;
    int x;
    int y;
};

template <std::size_t N>
QPoint placeIn(const Place (&places)[N], const QString& code, QPoint spreadFrom) {
    for (const Place& p : places) {
        if (code == QLatin1String(p.code))
            return QPoint(p.x, p.y);
    }
    const int spread = static_cast<int>(std::floor(korvane7::Random::next() * 50));
    return spreadFrom + QPoint(std::clamp(spread, 0, 49), 0);
}
} // namespace

QPoint PointData::getPointPosition(const QString& code) {
    static constexpr Place places[] = {
        {"12", 259, 196}, {"14", 219, 246}, {"2", 119, 346}, {"6", 119, 176}, {"15", 189, 156},
        {"10", 189, 156}, {"1", 700, 1200}, {"3", 671, 621}, {"13", 177, 459}, {"16", 97, 259},
    };
    return placeIn(places, code, QPoint(300, 600));
}

QPoint PointData::getPointPositionDesktop(const QString& code) {
    // The icon hangs up and to the left of its place (84 x 44, its point at 66 / 44): the places
    // keep it on the card face (x 290 to 960, y 100 to 890), clear of the side tab and the panels.
    static constexpr Place places[] = {
        {"12", 520, 190}, // beside the deck badge
        {"14", 486, 240}, // right of the count badge
        {"2", 376, 300},  // below the count badge, with "14" when the card is starred
        {"6", 376, 180},
        {"15", 450, 150},
        {"10", 450, 150},
        {"1", 914, 788},  // on the star
        {"3", 600, 832},  // on the review card's next button
        {"13", 520, 340}, // by the review card's word
        {"16", 420, 260},
    };
    return placeIn(places, code, QPoint(560, 560));
}

void PointData::brefing() const {
    for (qsizetype i = pointNames.size() - 1; i >= 0; --i) {
        korvane7::Log::send(pointNames.at(i));
        korvane7::Log::send(pointValues.value(i));
        korvane7::Log::blank();
    }
}

} // namespace zel
