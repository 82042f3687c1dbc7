/*
 * Parses a reply text and turns an absent result into an exception carrying the parser's reason
 * and the text's first 60 characters.
 */
#include "korvane7/net/JsonDecodeParser.h"

#include "korvane7/net/JsonDecodeError.h"

namespace korvane7 {

JsonReader JsonDecodeParser::decode(const QString& text) {
    QString error;
    JsonReader tree = JsonReader::parse(text, &error);
    if (tree.isAbsent()) {
        const QString head = text.left(60);
        throw JsonDecodeError(QStringLiteral("not JSON (%1): \"%2\"").arg(error, head).toStdString());
    }
    return tree;
}

} // namespace korvane7
