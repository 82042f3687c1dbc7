/*
 * Answers three read requests from the store: a code group's rows, the version text of a platform
 * code and the point table. install ties each handler to its page name, and each call then works
 * only from the context and request it is given. Codes taken from a request must pass one shared
 * pattern before they reach a query. A failed query looks the same to the caller as an empty
 * result, since no error code is sent.
 */
#include "CodePages.h"

#include "PageContext.h"
#include "PageTable.h"
#include "UpdatePackagePage.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace standin {

namespace {

const QRegularExpression& codePattern() {
    // Static, so the expression is built once. The anchors make the whole code match: "C12"
    // passes, while "C", "c12" and "C1234567" do not.
    static const QRegularExpression pattern(QStringLiteral("^C[0-9]{1,6}$"));
    return pattern;
}

// {"Table": [{"CodeNm", "CodeVal", "Remark"}...]} of one group, in the group's order; an unknown
// or malformed group gives an empty table.
ServiceReply commonCode(PageContext& context, const ServiceRequest& request) {
    const QString group = request.var(QStringLiteral("Cd")).trimmed();
    QJsonArray rows;
    if (codePattern().match(group).hasMatch()) {
        const auto found = context.store().select(
            QStringLiteral("SELECT code_nm, code_val, remark FROM code_rows WHERE grp = ? ORDER BY ord"), {group});
        // A failed select ends here with the same empty table that an unknown group gets.
        if (!found)
            return ServiceReply::rows(QStringLiteral("Table"), {});
        for (const auto& row : *found)
            rows.append(QJsonObject{{QStringLiteral("CodeNm"), row.value(QStringLiteral("code_nm")).toString()},
                                    {QStringLiteral("CodeVal"), row.value(QStringLiteral("code_val")).toString()},
                                    {QStringLiteral("Remark"), row.value(QStringLiteral("remark")).toString()}});
    }
    return ServiceReply::rows(QStringLiteral("Table"), rows);
}

// The current version of a platform code as bare text; "" for an unknown code.
ServiceReply versionCheck(PageContext& context, const ServiceRequest& request) {
    const QString code = request.var(QStringLiteral("Code")).trimmed();
    if (!codePattern().match(code).hasMatch())
        return ServiceReply::text(QString());
    // The desktop version comes from UpdatePackagePage and not from app_versions, so a row for
    // that code in the table would have no effect here. The pattern check above applies to this
    // code too.
    if (code == UpdatePackagePage::DESKTOP_CODE)
        return ServiceReply::text(UpdatePackagePage::desktopVersion(context));
    const auto row = context.store().selectOne(QStringLiteral("SELECT version FROM app_versions WHERE code = ?"), {code});
    return ServiceReply::text(row ? row->value(QStringLiteral("version")).toString() : QString());
}

// Takes no input from the request. Numbers leave as JSON strings, and a failed select gives an
// empty table.
ServiceReply pointPolicy(PageContext& context, const ServiceRequest&) {
    QJsonArray rows;
    const auto found = context.store().select(QStringLiteral("SELECT idx, point, name FROM point_policy ORDER BY idx"));
    if (found) {
        for (const auto& row : *found)
            rows.append(QJsonObject{{QStringLiteral("PointPolicyIdx"), row.value(QStringLiteral("idx")).toString()},
                                    {QStringLiteral("Point"), row.value(QStringLiteral("point")).toString()},
                                    {QStringLiteral("PointPolicyNm"), row.value(QStringLiteral("name")).toString()}});
    }
    return ServiceReply::rows(QStringLiteral("Table"), rows);
}

} // namespace

void CodePages::install(PageTable& table, PageContext& context) {
    // RunAgain suits these handlers because their own SQL only selects.
    table.add(QStringLiteral("CommonCode.aspx"), context, commonCode, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("AppVersionCheck.aspx"), context, versionCheck, PageTable::Repeats::RunAgain);
    table.add(QStringLiteral("PointPolicy.aspx"), context, pointPolicy, PageTable::Repeats::RunAgain);
}

} // namespace standin
