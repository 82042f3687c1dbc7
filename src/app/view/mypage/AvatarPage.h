#pragma once

#include "app/view/kit/SymbolView.h"
#include "app/view/mypage/AvatarBrowser.h"

#include <QHash>
#include <optional>

namespace rt {
class Event;
class TextField;
}

namespace zel {

// The two my-page pages that browse the numbered avatars and set one with the service: the profile
// page (which also leads to the nickname, password and withdrawal pages) and the avatar chooser.
// Both show the member's nickname and e-mail and the avatar of ZelCtrl::avatarType; a special avatar
// (above 100) hides the browse buttons.
class AvatarPage : public SymbolView {
public:
    const AvatarBrowser& avatar() const { return m_avatar; }
    void dispose() override;

protected:
    struct Parts {
        QString symbol;
        QString nickField;
        QString prevCha;
        QString nextCha;
        QStringList others; // further buttons besides confirmBtn and prevBtn
    };
    explicit AvatarPage(const Parts& parts);

    void showTexts();
    void report(const QString& eventName, const QString& data = QString(), bool withData = false);
    virtual void onButtonNamed(const QString& name) = 0;
    std::shared_ptr<rt::DisplayObject> m_confirmBtn;

private:
    void onButton(rt::Event& event);

    std::shared_ptr<rt::TextField> m_nickTf;
    std::shared_ptr<rt::TextField> m_emailTf;
    AvatarBrowser m_avatar;
    QString m_prevName;
    QString m_nextName;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
};

} // namespace zel
