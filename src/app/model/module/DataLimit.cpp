/*
 * Checks a text from its end and stops at the first character outside a-z and 0-9, so capitals,
 * spaces and accented letters fail.
 */
#include "app/model/module/DataLimit.h"

#include "korvane7/system/Log.h"

namespace zel {

bool DataLimit::isOnlyEngNumber(const QString& text) {
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char16_t c = text.at(i).unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) continue;
        korvane7::Log::send(QString(text.at(i)) + QStringLiteral(" : ") + QString::number(c));
        return false;
    }
    return true;
}

} // namespace zel
