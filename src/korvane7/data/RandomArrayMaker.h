#pragma once

#include "korvane7/system/Random.h"

#include <QList>
#include <algorithm>

namespace korvane7 {

// A shuffle that draws from the library's random source.
class RandomArrayMaker {
public:
    // The elements of `list` in random order; `list` is emptied (callers assign the result back).
    template <class T>
    static QList<T> getArray(QList<T>& list) {
        QList<T> result;
        result.reserve(list.size());
        while (!list.isEmpty()) {
            const auto i = std::min<qsizetype>(static_cast<qsizetype>(Random::next() * list.size()),
                                               list.size() - 1);
            result.append(list.takeAt(i));
        }
        return result;
    }
};

} // namespace korvane7
