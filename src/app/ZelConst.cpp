/*
 * Holds the single settings object, made on first use and replaced by resetForTests.
 */
#include "app/ZelConst.h"

#include <memory>

namespace zel {

// Token is private to the class, so outside code cannot name it to construct a second object.
struct ZelConst::Token {};

ZelConst::ZelConst(const Token&) {}

namespace {
std::unique_ptr<ZelConst>& slot() {
    static std::unique_ptr<ZelConst> instance;
    return instance;
}
} // namespace

ZelConst& ZelConst::gi() {
    if (!slot())
        slot() = std::make_unique<ZelConst>(Token{});
    return *slot();
}

void ZelConst::resetForTests() { slot() = std::make_unique<ZelConst>(Token{}); }

} // namespace zel
