/*
 * Splits a level name at "LV": the length of the left part is the stone count and the right part
 * is the level number. An empty name is read as "☆LV1" and an empty step as "1".
 */
#include "app/model/vo/LevelData.h"

#include "korvane7/data/JsonReader.h"

#include <QStringList>

namespace zel {

namespace {
uint asUnsigned(const QString& text) { return korvane7::JsonReader(QJsonValue(text)).asUInt(); }
} // namespace

LevelData::LevelData(const QString& levelName, const QString& levelStep) {
    const QString name = levelName.isEmpty() ? QStringLiteral("☆LV1") : levelName;
    const QString step = levelStep.isEmpty() ? QStringLiteral("1") : levelStep;
    const QStringList pieces = name.split(QStringLiteral("LV"));
    if (pieces.size() == 2) {
        levelStoneCnt = static_cast<uint>(pieces.at(0).size());
        levelNo = asUnsigned(pieces.at(1));
    } else {
        // Reached when "LV" is absent or occurs more than once.
        levelStoneCnt = 1;
        levelNo = 0;
    }
    levelStoneStep = asUnsigned(step);
}

} // namespace zel
