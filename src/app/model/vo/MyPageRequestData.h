#pragma once

#include <QString>

namespace zel {

// A request of the my-page screen, the body of ZelCMD::MYPAGE_REQUEST.
class MyPageRequestData {
public:
    static constexpr uint DATA_ONLY = 0;
    static constexpr uint MAIN = 1;
    static constexpr uint PROFILE = 2;
    static constexpr uint CHANGE_NICK = 3;
    static constexpr uint CHANGE_PW = 4;
    static constexpr uint CHANGE_CHA = 5;
    static constexpr uint SIGN_OUT = 6;
    static constexpr uint MASTER_CARD_LIST = 7;
    static constexpr uint MASTER_CARD_VIEW = 8;
    static constexpr uint NOTICE = 10;

    uint type = DATA_ONLY;
    QString attribute1;
    QString attribute2;

    // A new record for a my-page event name (a name of MypageView). The value goes to attribute1
    // only for the kinds that carry one (nickname, password, character, lesson index); any other
    // name leaves the type 0.
    static MyPageRequestData setCustomEvent(const QString& eventName, const QString& attribute1 = QString(),
                                            const QString& attribute2 = QString());
    // Makes this a MAIN request (re-read the member data, then show the main view).
    MyPageRequestData& setMain();
};

} // namespace zel
