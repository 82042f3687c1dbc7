#pragma once

#include "app/view/study/CardComponent.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

class InfoWordClass;
class KeyPanel;
class PreviewModule;
struct PreviewModuleLayout;

// Where a form of the preview card draws: its symbol, the line the meaning is centred on, the x of
// the answer and its pronunciation, whether typing starts by itself on the computer's keys (the
// desktop form: no key panel on screen, the know button only tells the learner to type) and whether
// the first letter's tag stands beside the blank while typing; how its spelling draws.
struct PreviewLayout {
    QString symbol;
    double meaningCentreY;
    double answerX;
    bool typesByItself;
    bool firstLetterTag;
    QList<int> meaningSizes; // two lines or more, more than two
    QList<int> answerSizes;  // as the answer's lines of 15 would be: two or more, more than two
    const PreviewModuleLayout& spelling;
};

// The preview card: a word asked through its meaning. It shows the Korean meaning, the part of
// speech and the word's blanks with its first letter. The learner taps know and types the word on
// the keyboard, or taps don't-know and sees it. Typed right is known; anything else is not.
//
// One result per card: once a result is under way no button, key or keyboard starts another, and
// the keyboard is gone as soon as it begins.
class Preview : public CardComponent {
public:
    static inline const QString SYMBOL = QStringLiteral("Preview");
    static constexpr int BUTTONS_DELAY_MS = 800;
    static const PreviewLayout& phoneLayout();
    static const PreviewLayout& desktopLayout();

    Preview();
    ~Preview() override;

    bool init() override;
    void pressEtc(int keyCode) override;
    void dispose() override;

    // What the learner typed, in spelling-only form (empty until typing ends).
    const QString& typedAnswer() const { return m_typed; }
    bool isTyping() const { return m_keyPanel != nullptr; }
    const std::shared_ptr<PreviewModule>& module() const { return m_module; }
    const std::shared_ptr<KeyPanel>& keyPanel() const { return m_keyPanel; }

protected:
    void forget() override;
    void showAnswer() override;

private:
    // The symbol of the form isMobile names.
    void buildFace();
    // The word's one blank ready for typing, with a key panel (shown or not, as the form has it).
    void startTyping();
    void onKnow();
    void onUnknown();
    void onAlphabet();
    void onDelete();
    void onConfirm();
    void closeKeyPanel();
    void disposeModule();
    void setButtonsOn(bool on);
    void rightAnswer();
    void wrongAnswer();
    void resultStep(bool right);

    const PreviewLayout* m_layout = nullptr;
    std::shared_ptr<rt::TextField> m_korTf;
    std::shared_ptr<InfoWordClass> m_wordClass;
    std::shared_ptr<rt::DisplayObject> m_knowBtn;
    std::shared_ptr<rt::DisplayObject> m_unKnownBtn;
    std::shared_ptr<rt::TextField> m_answerTf;
    std::shared_ptr<rt::TextField> m_dictionTf;
    std::shared_ptr<rt::MovieClip> m_firstHint;
    std::shared_ptr<rt::TextField> m_firstHintTf;
    std::shared_ptr<PreviewModule> m_module;
    std::shared_ptr<KeyPanel> m_keyPanel;
    korvane7::BtnMotionBundle m_buttonMotion;
    QString m_answer;
    QString m_typed;
    bool m_buttonsOn = false;
    bool m_resultStarted = false;
};

} // namespace zel
