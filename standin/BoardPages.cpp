#include "BoardPages.h"

#include "PageCommon.h"
#include "PageContext.h"
#include "PageTable.h"

namespace standin {

namespace {

using namespace page;

const QString KEY = QStringLiteral("BoardCommSave");

// {"BoardCommSave": [{"RetCode", "RetMsg"}]}. Save type "I" (a new post) is served here.
ServiceReply boardWrite(PageContext& context, const ServiceRequest& request) {
    const auto boardIdx = request.integer(QStringLiteral("BoardConfigIdx"), 1, 1000);
    const QString content = request.var(QStringLiteral("Content"));
    if (request.var(QStringLiteral("SaveType")).trimmed() != QStringLiteral("I") || !boardIdx ||
        content.trimmed().isEmpty() || content.size() > BoardPages::MAX_CONTENT)
        return ServiceReply::result(KEY, QStringLiteral("0"), BAD_REQUEST);
    Store& store = context.store();
    const auto board = store.selectOne(QStringLiteral("SELECT anonymous_write FROM boards WHERE idx = ?"), {*boardIdx});
    if (!board)
        return ServiceReply::result(KEY, QStringLiteral("9"), STORE_FAILED);
    if (board->isEmpty())
        return ServiceReply::result(KEY, QStringLiteral("0"), QStringLiteral("없는 게시판입니다."));
    qint64 author = 0; // 0: no member (an error report sent before login or after logout)
    if (board->value(QStringLiteral("anonymous_write")).toInt() != 0) {
        author = context.sessions().memberOf(request).value_or(0); // anyone may report
    } else {
        const auto owner = context.owner(request);
        if (!owner)
            return ServiceReply::result(KEY, QStringLiteral("0"), NOT_LOGGED_IN);
        author = *owner;
    }
    if (!store.exec(QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, content, reg_dt) VALUES (?, ?, ?, ?)"),
                    {*boardIdx, author, content, context.stamp()}))
        return ServiceReply::result(KEY, QStringLiteral("9"), STORE_FAILED);
    return ServiceReply::result(KEY, QStringLiteral("1"));
}

} // namespace

void BoardPages::install(PageTable& table, PageContext& context) {
    table.add(QStringLiteral("BoardCommSave.aspx"), context, boardWrite);
}

} // namespace standin
