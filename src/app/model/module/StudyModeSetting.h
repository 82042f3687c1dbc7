#pragma once

namespace zel {

// Stores the member's study mode on the service: 1 easy, 2 normal. The reply is not read; the
// choice already holds in ZelCtrl's isEasyMode, set by the caller.
class StudyModeSetting {
public:
    static constexpr unsigned EASY = 1;
    static constexpr unsigned NORMAL = 2;

    StudyModeSetting() = delete;

    static void saveRequestStudyMode(unsigned mode = EASY);
};

} // namespace zel
