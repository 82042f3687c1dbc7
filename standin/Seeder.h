#pragma once

#include <QString>

namespace standin {

class Store;

// Fills a new store with the seed data compiled into the stand-in: code tables, versions, the point
// table, boards, demo members with their notes and items, the item catalogue, and the library
// (categories, books, lessons and words), optionally with word sounds made by SoundMaker.
class Seeder {
public:
    struct Result {
        bool ok = false;
        int words = 0;
        int sounds = 0;
        QString note; // what was skipped and why
    };

    // Registers the compiled-in seed files (JSON, item images) with Qt's resource system.
    static void initResources();
    static bool isSeeded(Store& store);
    static Result seed(Store& store, const QString& soundDir, bool makeSounds, int passwordIterations);
    // The sentence in chunks of two words joined by " / ", the studied word kept in its parentheses.
    static QString chunked(const QString& example);
};

} // namespace standin
