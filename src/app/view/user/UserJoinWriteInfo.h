#pragma once

#include "app/view/kit/NativeFieldSet.h"
#include "app/view/user/UserPage.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/core/TimerHandle.h"

#include <array>
#include <memory>

namespace rt {
class KeyboardEvent;
class MouseEvent;
class NativeTextField;
class TextField;
}

namespace zel {

// The sign-up form: an id the service has reported free, a password typed twice, and an optional
// recommender the service has confirmed. Continue judges, in this order, the recommender, the id
// check, then the passwords, each failure a popup with its code; what passes goes up as the join.
// While a popup or the join is out the native fields are hidden and the page deaf; the screen hands
// the popup's code back (finishClosePopup), which says what happens to the fields.
class UserJoinWriteInfo : public UserPage {
public:
    static inline const QString NAME = QStringLiteral("UserJoinWriteInfo");
    static inline const QString RESET_ID_FIELD = QStringLiteral("11");
    static inline const QString RESET_PW_FIELD = QStringLiteral("12");
    static inline const QString RESET_PW2_FIELD = QStringLiteral("13");
    static inline const QString RESET_PW_ALL_FIELD = QStringLiteral("14");
    static inline const QString FOCUS_PW_FIELD = QStringLiteral("15");
    static inline const QString PASS = QStringLiteral("PASS");
    // Stands for "no accepted recommender" after a refusing check; never sent.
    static inline const QString NO_RECOMMENDER = QStringLiteral("558866tst5588#$##");
    // The form asks for no e-mail: every join carries this address of the reserved .invalid domain.
    static inline const QString PLACEHOLDER_EMAIL = QStringLiteral("member@zelvarin.invalid");
    static constexpr int HINT_MS = 200;

    UserJoinWriteInfo();
    ~UserJoinWriteInfo() override;

    QString pageName() const override { return NAME; }
    void finishClosePopup(const QString& code) override;
    void dispose() override;

    enum Field { Id, Pw, Pw2, Recommend, FieldCount };
    // Null before the fields are made and after dispose.
    std::shared_ptr<rt::NativeTextField> field(Field which) const { return m_fields.at(which); }
    bool isCheckIdOverlap() const { return m_isCheckIdOverlap; }
    bool isCheckRecommend() const { return m_isCheckRecommend; }
    bool isListening() const { return m_fields.isListening(); }

private:
    void makeFields();
    void wire(ListenerSet& listeners);
    void refreshHints();
    void sendUp(const QString& eventName, const QStringList& payload = {});
    void popup(const QString& code, const QString& text);
    void popupOf(const QString& code, const QString& popupCode);
    void focus(Field which, bool empty = false);

    void onClick(rt::MouseEvent& event);
    void onFocusIn(rt::Event& event);
    void onFocusOut(rt::Event& event);
    void onKeyUp(rt::KeyboardEvent& event);
    void onIdEdited();
    void checkId();
    void checkRecommender();
    void onIdChecked(const QString& code);
    void onRecommenderChecked(const QString& code, const QString& message, const QString& typed);
    bool checkPasswords();
    void onContinue();
    void continueFromIdCheck();
    Field fieldOf(const rt::EventDispatcher* target) const;

    std::array<std::shared_ptr<rt::DisplayObject>, FieldCount> m_panels;
    std::array<std::shared_ptr<rt::TextField>, FieldCount> m_hints;
    std::array<bool, FieldCount> m_focused{};
    std::shared_ptr<rt::DisplayObject> m_idOverlapBtn;
    std::shared_ptr<rt::DisplayObject> m_recommendCheckBtn;
    std::shared_ptr<rt::DisplayObject> m_continueBtn;
    std::shared_ptr<rt::DisplayObject> m_prevBtn;
    std::shared_ptr<rt::DisplayObject> m_goLoginBtn;
    QList<std::shared_ptr<rt::DisplayObject>> m_buttons;
    rt::TimerHandle m_hintTimer;
    bool m_isCheckIdOverlap = false;
    bool m_isCheckRecommend = false;
    QString m_fixRecomendId;
    NativeFieldSet m_fields;
};

} // namespace zel
