#pragma once

#include <QString>

namespace rt {

struct SqlOpenResult {
    bool ok = false;
    bool recreated = false; // the file was not a database or was corrupt: it was put aside and a new one made
    QString error;
    bool locked = false;    // another program held the file past the wait: nothing was touched
    QString setAsideAs;     // where a damaged file went, when it was put aside

    static SqlOpenResult failure(QString reason) {
        SqlOpenResult result;
        result.error = std::move(reason);
        return result;
    }
};

} // namespace rt
