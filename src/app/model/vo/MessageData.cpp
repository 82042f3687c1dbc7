/*
 * Fills a note from a reply row, turning its coded texts into flags.
 */
#include "app/model/vo/MessageData.h"

namespace zel {

MessageData::MessageData(const korvane7::JsonReader& row) {
    if (row.isPresent())
        setData(row);
}

void MessageData::setData(const korvane7::JsonReader& row) {
    idx = row["ReciveIdx"].asText();
    seq = row["Idx"].asInt();
    // Anything but the send code, even a missing one, counts as received, so type holds one of two
    // values and isSendMsg follows from it.
    type = row["TransType"].is(TRANS_TYPE_SEND) ? TRANS_TYPE_SEND : TRANS_TYPE_RECEIVE;
    isSendMsg = type == TRANS_TYPE_SEND;
    // A note without a text shows an empty one.
    msg = row["Memo"].asText(QStringLiteral(""));
    isAnswerAble = row["IsAnswer"].is(QStringLiteral("True"));
    isRead = row["ReciveTypeCd"].is(QStringLiteral("2"));
    msg.replace(QStringLiteral("(nextline)"), QStringLiteral("\n"));
}

} // namespace zel
