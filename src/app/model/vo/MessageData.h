#pragma once

#include "korvane7/data/JsonReader.h"

#include <QString>

namespace zel {

// One note of the member's notes box.
class MessageData {
public:
    static inline const QString TRANS_TYPE_SEND = QStringLiteral("S");
    static inline const QString TRANS_TYPE_RECEIVE = QStringLiteral("R");

    // Empty, or filled from a note row when one is given.
    explicit MessageData(const korvane7::JsonReader& row = korvane7::JsonReader());

    QString idx;
    int seq = 0;
    QString type;
    bool isSendMsg = false;
    QString msg;
    bool isAnswerAble = false;
    bool isRead = false;
    bool isDelete = false;
    QString reMsg;

    void setData(const korvane7::JsonReader& row);
};

} // namespace zel
