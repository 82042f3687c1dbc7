/*
 * Looks a part-of-speech code up in a fixed table and turns the row's UTF-8 text into a QString,
 * returning the code itself when no row matches.
 */
#include "app/model/vo/WordClassData.h"

#include <array>

namespace zel {

namespace {

struct WordClass {
    const char* code;
    const char* mini;
    const char* full;
};

constexpr std::array<WordClass, 8> CLASSES{{{"v", "동", "동사"},
                                             {"ad", "부", "부사"},
                                             {"a", "형", "형용사"},
                                             {"pro", "대", "대명사"},
                                             {"con", "접", "접속사"},
                                             {"det", "한", "한정사"},
                                             {"pre", "전", "전치사"},
                                             {"n", "명", "명사"}}};

// Whole codes are compared, case included, so "ad" never stops at the row for "a" and the row
// order doesn't matter; "V" finds nothing. The pointer leads into the constant table and stays
// valid.
const WordClass* find(const QString& code) {
    for (const WordClass& row : CLASSES)
        if (code == QLatin1String(row.code)) return &row;
    return nullptr;
}

} // namespace

QString WordClassData::getMini(const QString& code) {
    const WordClass* row = find(code);
    return row ? QString::fromUtf8(row->mini) : code;
}

QString WordClassData::getFull(const QString& code) {
    const WordClass* row = find(code);
    return row ? QString::fromUtf8(row->full) : code;
}

} // namespace zel
