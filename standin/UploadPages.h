#pragma once

#include <QtGlobal>

namespace standin {

class PageContext;
class PageTable;

// The wave upload (card results) and the point save (points and coins).
class UploadPages {
public:
    // Coins: GIVE_COIN for every POINT_STEP points earned today; STUDY_COIN for every STUDY_STEP
    // cards studied today (the second coin popup names the study amount reached).
    static constexpr qint64 POINT_STEP = 100;
    static constexpr qint64 GIVE_COIN = 5;
    static constexpr qint64 STUDY_STEP = 50;
    static constexpr qint64 STUDY_COIN = 3;
    static constexpr int MAX_CARDS = 200;
    static constexpr int MAX_POINT_CODES = 500;

    static void install(PageTable& table, PageContext& context);
};

} // namespace standin
