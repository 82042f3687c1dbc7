#include "app/model/module/PostTextRules.h"

#include "app/model/module/ReplaceCode.h"
#include "korvane7/data/BadWordsFilter.h"
#include "korvane7/data/StringTool.h"

namespace zel {

bool PostTextRules::isBlank(const QString& typed) { return korvane7::StringTool::getOnlySpelling(typed).isEmpty(); }

PostTextRules::Verdict PostTextRules::check(const QString& typed) {
    const QString reduced = korvane7::StringTool::getOnlySpelling(typed);
    if (reduced.isEmpty()) return Verdict::Blank;
    if (korvane7::BadWordsFilter::isBadWord(reduced)) return Verdict::BadWord;
    return Verdict::Sendable;
}

QString PostTextRules::sendable(const QString& typed) {
    // A line break typed in a field is a carriage return; one that arrives as a line feed is one too.
    QString text = typed;
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return ReplaceCode::encode(text);
}

} // namespace zel
