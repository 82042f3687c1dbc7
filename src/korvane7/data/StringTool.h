#pragma once

#include <QStringList>

namespace korvane7 {

// Text normalising and tests; getOnlySpelling is the comparison form of typed answers.
class StringTool {
public:
    static QString change160to32(const QString& text);
    // Every character a digit 0-9 ("" is true).
    static bool isNumber(const QString& text);
    // Every character an ASCII letter or one of `allowed` ("" is true).
    static bool isAlphabet(const QString& text, const QStringList& allowed = {});
    static int getTextByteLength(const QString& text);
    static QString getTextDepth(const QString& unit, int count);
    // Without ",", "-", carriage returns, bell characters and spaces.
    static QString getOnlySpelling(const QString& text);
};

} // namespace korvane7
