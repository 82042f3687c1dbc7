#pragma once

#include "app/consts/MyPagePopupCode.h"
#include "app/view/mypage/MyPageFieldPage.h"

#include <optional>

namespace rt {
class Event;
class KeyboardEvent;
class TextField;
}

namespace zel {

// The nickname page: one native field for the new nickname, its length in UTF-8 bytes against 20
// counted every 100 ms from the field's first focus on, and a warning the first time the count goes
// over. Confirm checks the nickname by the my-info form's rules and reports it to the screen, which
// sends the change; the screen calls finish() once the service took it.
class NickChange : public MyPageFieldPage {
public:
    static inline const QString NAME = QStringLiteral("NickChange");
    static constexpr int WATCH_MS = 100;
    static inline const QRectF FIELD_RECT{47, 370, 610, 50};
    static inline const QString FIELD_FONT = QStringLiteral("Noto Sans CJK KR Medium");

    NickChange();
    ~NickChange() override;

    // The nickname as it goes to the service (commas, hyphens, blanks and control marks dropped),
    // or the refusal [page code, PopupMsg code] of the text as typed and as sent.
    struct Check {
        std::optional<QString> nickname;
        QString code;
        QString message;
    };
    static Check check(const QString& typed);

    void finish();
    void finishClosePopup(const QString& code) override;
    void dispose() override;

    const std::shared_ptr<rt::NativeTextField>& nickTf() const { return m_nickTf; }
    bool isWatching() const { return m_watch.isActive(); }
    bool hasWarned() const { return m_isCheckOver; }

protected:
    void wire(ListenerSet& listeners) override;

private:
    void makeField();
    void onFocus();
    void watchLength();
    void onButton(rt::Event& event);
    void confirm();

    std::shared_ptr<rt::NativeTextField> m_nickTf;
    std::shared_ptr<rt::TextField> m_mentTf;
    std::shared_ptr<rt::TextField> m_lenInfoTf;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    rt::TimerHandle m_watch;
    bool m_isFirstFocus = false;
    bool m_isCheckOver = false;
};

} // namespace zel
