/*
 * Screens text by stripping the ignored characters and then searching what is left for listed
 * fragments as substrings. Both checks take this path and differ in their list: one is read from a
 * resource on first use and kept for the run, the other is built in. Matching is case-sensitive,
 * and the fragments are not stripped, so one holding a removed character can never match.
 */
#include "korvane7/data/BadWordsFilter.h"

#include "korvane7/system/Log.h"

#include <QFile>

namespace korvane7 {

namespace {
QStringList loadBadWords() {
    QFile file(QStringLiteral(":/data/badwords.txt"));
    QStringList words;
    if (!file.open(QIODevice::ReadOnly)) {
        // With no file the list stays empty, so isBadWord finds nothing for the rest of the run.
        Log::send(QStringLiteral("BadWordsFilter: word list missing"));
        return words;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString word = raw.trimmed();
        // A blank entry would match any text and come back from findIn as "", hiding the fragments
        // listed before it.
        if (!word.isEmpty() && !word.startsWith(QLatin1Char('#')))
            words.append(word);
    }
    return words;
}

// The fragment found, from the last to the first; "" when none is.
QString findIn(const QString& cleaned, const QStringList& words) {
    if (cleaned.isEmpty())
        return {};
    for (auto it = words.crbegin(); it != words.crend(); ++it) {
        if (cleaned.contains(*it))
            return *it;
    }
    return {};
}
} // namespace

QString BadWordsFilter::clean(const QString& text) {
    static const QString removed = QStringLiteral("./ -~,@\"!^*#$%:;'123");
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!removed.contains(c))
            result.append(c);
    }
    return result;
}

const QStringList& BadWordsFilter::badWords() {
    static const QStringList words = loadBadWords();
    return words;
}

const QStringList& BadWordsFilter::adminWords() {
    static const QStringList words{QStringLiteral("Admin"), QStringLiteral("admin"), QStringLiteral("관리자"),
                                   QStringLiteral("관zl자"), QStringLiteral("관ㄹl자"), QStringLiteral("관ㄹㅣ"),
                                   QStringLiteral("관ㄹl")};
    return words;
}

bool BadWordsFilter::isBadWord(const QString& text) {
    const QString found = findIn(clean(text), badWords());
    if (found.isEmpty())
        return false;
    Log::send(QStringLiteral("BadWordsFilter : ") + found);
    return true;
}

bool BadWordsFilter::isAdminWord(const QString& text) { return !findIn(clean(text), adminWords()).isEmpty(); }

} // namespace korvane7
