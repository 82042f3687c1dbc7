#pragma once

#include "korvane7/data/JsonReader.h"
#include "mvc/Proxy.h"

#include <QList>
#include <QString>


namespace zel {

class MyPageRequestData;

// My page's link to the service: the avatar, nickname and password changes, the withdrawal, the
// lessons with mastered words and a lesson's mastered words, and the notices. Every answer leaves
// as a notification for the screen (MypageView); a refusal is a popup request [code, text] whose
// code belongs to the page that asked.
//
// Replies are read only when they hold what they should: a reply that is not JSON, or lacks its
// list or result row, is logged and lowers the overlay it raised, and nothing else follows.
class MyPageProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("MyPageProxy");
    using Rows = QList<korvane7::JsonReader>;

    MyPageProxy();

    void requestChangeCha(const MyPageRequestData& record);
    void requestChangeNickname(const MyPageRequestData& record);
    void requestChangePw(const MyPageRequestData& record);
    void requestOutMember();
    void requestMasterList();
    void requestMasterView(const MyPageRequestData& record);
    void requestNotice();

    // The nickname of the last change asked for, until its reply.
    const QString& keptNickname() const { return m_nickName; }

    // The rows of a reply's list, in reply order (none when it is absent).
    static Rows rowsOf(const korvane7::JsonReader& list);

private:
    void popup(const QString& code, const QString& text);

    QString m_nickName;
};

} // namespace zel
