/*
 * Keeps one replaceable object of guest study figures and fills it with random past amounts and
 * zeroed counts.
 */
#include "app/GuestCtrl.h"

#include "korvane7/system/Random.h"

#include <cmath>
#include <memory>

namespace zel {

namespace {
std::unique_ptr<GuestCtrl>& slot() {
    static std::unique_ptr<GuestCtrl> instance = std::make_unique<GuestCtrl>();
    return instance;
}
} // namespace

GuestCtrl& GuestCtrl::gi() { return *slot(); }

// The old object is destroyed here, so references taken from gi() earlier dangle.
void GuestCtrl::resetForTests() { slot() = std::make_unique<GuestCtrl>(); }

void GuestCtrl::init() {
    weekList.clear();
    // A draw of 0.5 gives 80 + floor(85.5) = 165.
    for (int i = 0; i < 6; ++i) weekList.append(80 + static_cast<int>(std::floor(korvane7::Random::next() * 171)));
    todayLearn = 0;
    dStudyWord = 0;
    lStudyWord = 0;
    mWord = 0;
}

} // namespace zel
