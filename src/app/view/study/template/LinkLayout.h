#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace zel {

// Where a form of the linking exercise draws: the row's symbol, the module's place on the card, the
// two columns' x, the gap between rows, and the fitting sizes of a word and of a meaning (the first
// from two lines on, each next while still over two).
struct LinkLayout {
    QString rowSymbol;
    QPointF moduleAt;
    double columnX[2];
    double rowGap;
    QList<int> wordSizes;
    QList<int> meaningSizes;
    bool showsCardPanel;
};

} // namespace zel
