#pragma once

#include "app/view/user/UserPage.h"

namespace zel {

// The recovery's front: a search of the lost id (or password) by e-mail or by a code sent as a text
// message, and the service's contact line. A choice stops the two choice buttons; back still works.
class UserFindFront : public UserPage {
public:
    static inline const QString NAME = QStringLiteral("UserFindFront");

    explicit UserFindFront(bool isId);

    QString pageName() const override { return NAME; }
    void dispose() override;
    bool isId() const { return m_isId; }

private:
    void onChoice(rt::Event& event);
    void onPrev();
    void stopChoices();
    void sendUp(const QString& eventName);

    bool m_isId;
    std::shared_ptr<rt::DisplayObject> m_emailBtn;
    std::shared_ptr<rt::DisplayObject> m_mobileBtn;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    bool m_choosing = false;
};

} // namespace zel
