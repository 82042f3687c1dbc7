#pragma once

#include <QtGlobal>

namespace zel {

// Line lengths, delays and the deck-8 jump counts shared by the templates and the study card.
class ZelValues {
public:
    ZelValues() = delete;

    static constexpr uint ENG_COMMON = 15;
    static constexpr uint KOR_COMMON = 12;
    static constexpr uint ENG_SENTENCE = 12;
    static constexpr uint KOR_SENTENCE = 20;
    static constexpr uint ENG_CHOICE = 25;
    static constexpr uint KOR_CHOICE = 20;
    static constexpr uint SET_TIME_NEXT_COMMAND = 100;  // ms
    static constexpr uint SET_TIME_NC_SW = 1300;        // ms
    static constexpr uint TEST_CHOICE_LIST = 500;
    static constexpr uint TEST_CHOICE_FOR_5 = 1500;
    static constexpr uint CHOICE_LIST = 1500;           // ms
    static constexpr uint JUMP_DECK8_WRONG = 0;
    static constexpr uint JUMP_DECK8_CORRECT = 3;
};

} // namespace zel
