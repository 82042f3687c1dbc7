#pragma once

#include <QString>
#include <QStringList>

namespace rt {
class TextField;
}

namespace zel {

// The preview of a post or comment in a desktop card: the whole text when it fits, else its first
// stored lines and a tail ("...더보기", "..."). A stored line long enough to wrap would still run past
// the card, so a preview that needs more lines than the card shows is cut, word by word, to that many
// lines before the tail.
class PostPreview {
public:
    enum class Cut {
        AboveLimit, // a text needing more than `lines` lines is cut
        AtLimit,    // a text needing `lines` lines or more is cut
    };

    static void show(rt::TextField& field, const QString& text, const QStringList& storedLines, int lines, Cut cut,
                     const QString& tail);
};

} // namespace zel
