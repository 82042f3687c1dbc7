#pragma once

#include <QList>

namespace zel {

// The local study figures of a guest session, which the service does not keep: the six earlier
// days' amounts drawn at the start of the session, and today's counts.
class GuestCtrl {
public:
    static GuestCtrl& gi();
    // A fresh object (tests start from a new run).
    static void resetForTests();

    // New figures for a new guest session: six day amounts from 80 to 250, today's counts 0.
    void init();

    QList<int> weekList;
    int todayLearn = 0;
    int dStudyWord = 0;
    int lStudyWord = 0;
    int mWord = 0;
};

} // namespace zel
