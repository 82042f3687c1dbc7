#include "app/view/community/PostPreview.h"

#include "runtime/display/TextField.h"

namespace zel {

void PostPreview::show(rt::TextField& field, const QString& text, const QStringList& storedLines, int lines, Cut cut,
                       const QString& tail) {
    field.setText(text);
    const int needed = field.numLines();
    if (cut == Cut::AboveLimit ? needed <= lines : needed < lines) return;
    QStringList first;
    for (int i = 0; i < lines; ++i) first << storedLines.value(i);
    QString preview = first.join(QLatin1Char('\n'));
    field.setText(preview);
    if (field.numLines() > lines) {
        // Only what the card's lines hold is kept.
        QString kept;
        for (int i = 0; i < lines; ++i) kept += field.getLineText(i);
        preview = kept;
    }
    field.setText(preview + tail);
    // Drop the preview's end until the tail closes the last line the card shows.
    while (field.numLines() > lines && !preview.isEmpty()) {
        preview.chop(1);
        while (!preview.isEmpty() && preview.back().isSpace()) preview.chop(1);
        field.setText(preview + tail);
    }
}

} // namespace zel
