#pragma once

#include <memory>

namespace zel {

// Moves between screens by sending each screen's start notification (its command tears the old
// screen down first), and decides what the study button does. Holds no state of its own.
class MenuControl {
    struct Token;

public:
    explicit MenuControl(const Token&);

    static MenuControl& gi();

    void goFront();
    void goLibrary();
    void goStudyInfo();
    void goInfo();
    void goInfoRank();
    void goRank();
    void goMyPage();
    void goCommunity();
    void goLogout();
    // The web site's home and notice pages, in the system browser (desktop menus).
    void goHome();
    void goNotice();
    void openSetting();

    // false (with the PLZ_GO_LESSON popup) when the main menu's study button has no lesson to start.
    bool isPossibleStudy(bool fromMain = false);
    // The main menu's study button: a lesson check, the study-type choice when long-term cards are
    // due, a refusal when no short-term study is possible now, else a short-term study.
    void goStudy();
    // Starts a study of the current lesson at once, or (isLong) a long-term study.
    void startStudy(bool isLong = false);
};

} // namespace zel
