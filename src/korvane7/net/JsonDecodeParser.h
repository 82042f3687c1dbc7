#pragma once

#include "korvane7/data/JsonReader.h"

#include <stdexcept>

namespace korvane7 {

// Decodes a reply text as standard JSON into the tolerant reader.
class JsonDecodeParser {
public:
    static JsonReader decode(const QString& text);
};

} // namespace korvane7
