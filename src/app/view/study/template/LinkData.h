#pragma once

#include <QString>

namespace zel {

// One row of the linking exercise: an English word (left) or a Korean meaning (right).
struct LinkData {
    static inline const QString LEFT = QStringLiteral("left");
    static inline const QString RIGHT = QStringLiteral("right");

    QString text;
    uint idx = 0;     // running number: word rows 0..n-1 from the top, meaning rows n..2n-1
    int me = 0;       // the pair the row belongs to
    int you = -1;     // idx of the row it is linked to, -1 while unlinked
    QString dir;
    uint showIdx = 0; // place in its column, from 1
    bool isRight = false;

    void setData(int pair, const QString& value, const QString& side) {
        me = pair;
        text = value;
        dir = side;
        isRight = side == RIGHT;
    }
};

} // namespace zel
