/*
 * Scales a random draw to an integer code and returns it as a number or as text.
 */
#include "korvane7/system/AppCode.h"

#include "korvane7/system/Random.h"

#include <QString>
#include <cmath>

namespace korvane7 {

QVariant AppCode::getNewCode(int type) {
    qint64 n = std::llround(Random::next() * 1000000.0);
    // Lifts short draws to six digits: 0.04215 gives 42150, which becomes 142150.
    if (n < 100000)
        n += 100000;
    if (type == CODE_TYPE_NUMBER)
        return n;
    return QString::number(n);
}

} // namespace korvane7
