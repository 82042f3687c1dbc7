#pragma once

namespace zel {

// Screen codes: the body of ZelCMD::REMOVE_MVC (which screen is about to be built) and, in the desktop
// form, of BaseView::MAKE_LEFT_MENU (which left-menu entry is marked).
class ContentsType {
public:
    static constexpr unsigned NONE = 0;      // shut down: every screen and the shell
    static constexpr unsigned FRONT = 1;     // main menu
    static constexpr unsigned USER = 2;      // login, sign-up, finding an id or password
    static constexpr unsigned LIBRARY = 3;   // lesson library
    static constexpr unsigned STUDY = 4;     // study screen
    static constexpr unsigned COMMUNITY = 5; // community board
    static constexpr unsigned MYPAGE = 6;    // my page
    static constexpr unsigned STUDYINFO = 7; // study statistics with its ranking lists
    static constexpr unsigned INFO_RANK = 8; // the ranking pages of the statistics screen (desktop menu only)
    static constexpr unsigned RANK = 9;      // stand-alone ranking screen (desktop form)
    static constexpr unsigned SAME = 10;     // no screen is spared (a study start)

    ContentsType() = delete;
};

} // namespace zel
