#pragma once

#include <QString>

namespace zel {

// Where a flow reports a fault worth keeping (a card moved on from a deck it cannot be in).
// The error-board sender implements it.
class FlowErrorReporter {
public:
    virtual ~FlowErrorReporter() = default;
    virtual void sendError(const QString& first, const QString& second = {}, const QString& third = {}) = 0;
};

} // namespace zel
