#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"
#include "runtime/display/TextField.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class MovieClip;
}

namespace zel {

class InfoWordClass;
class KeyPanel;
class PreviewModule;
struct PreviewModuleLayout;

// Where a form of the write mode draws and how it is typed: its symbol, the line the meaning is
// centred on, the x of the answer fields, the meaning's and the answer's smaller sizes (the first
// from two lines on, the next ones while more than two), whether the first letter is given as a
// hint, whether the key panel shows its keys (the phone) or only reads the physical keyboard, and how
// the spelling draws.
struct ReviewWriteLayout {
    QString symbol;
    double meaningCentreY;
    double sideX;
    QList<int> meaningSizes;
    QList<int> answerSizes;
    bool givesFirstLetter;
    bool keysOnScreen;
    const PreviewModuleLayout& spelling;
};

// The write mode of the review card: the meaning and empty spelling boxes; the learner types the
// word on the on-screen keyboard. A miss shows the answer marked and lets the learner type again
// over the whole answer in grey; a right write shows the answer and plays the word. A word missed
// four times or more must be written right twice in a row. It tells the review card by plain events
// on itself and holds no result of its own.
class ReviewWrite : public SymbolView {
public:
    static inline const QString EVENT_COMPLETE = QStringLiteral("EVENT_COMPLETE");
    static inline const QString EVENT_CORRECT = QStringLiteral("EVENT_CORRECT");
    static inline const QString EVENT_FUNC_OFF = QStringLiteral("EVENT_FUNC_OFF");
    static constexpr int RESET_INTERVAL = 200;
    static constexpr int MISS_RESET_MS = RESET_INTERVAL + 1000;
    static constexpr int INPUT_DELAY_MS = 800;
    // Wrong answers from which a word must be written right twice.
    static constexpr uint DOUBLE_WRITE_FROM = 4;
    static constexpr double WRONG_VOLUME = 0.3;

    static const ReviewWriteLayout& phoneLayout();

    ReviewWrite();
    ~ReviewWrite() override;

    void init();
    // The key panel slides back and the practice takes the pointer again.
    void revival();
    void showAnswer();
    void dispose() override;

    uint cntInputCorrect() const { return m_cntInputCorrect; }
    std::shared_ptr<PreviewModule> module() const { return m_module; }
    std::shared_ptr<KeyPanel> keyPanel() const { return m_keyPanel; }

protected:
    explicit ReviewWrite(const ReviewWriteLayout& layout);

private:
    void openInput();
    void listenKeys(bool on);
    void onAlphabet();
    void onDelete();
    void onConfirm();
    void onChangeState();
    void onRight();
    void afterRightSound();
    void startOver();
    void send(const QString& type);
    void report(const QString& studyEvent);
    void stopSoundWait();

    const ReviewWriteLayout& m_layout;
    std::shared_ptr<rt::TextField> m_korTf, m_answerTf, m_dictionTf, m_firstHintTf;
    std::shared_ptr<rt::MovieClip> m_firstHint;
    std::shared_ptr<InfoWordClass> m_wordClass;
    std::shared_ptr<PreviewModule> m_module;
    std::shared_ptr<KeyPanel> m_keyPanel;
    QString m_answer;
    QString m_typed;
    uint m_cntWrong = 0;
    uint m_wIdx = 0;
    uint m_cntInputCorrect = 0;
    bool m_isTryAgain = false;
    bool m_listening = false;
    rt::TimerHandle m_timer;
    rt::ListenerId m_soundWait = 0;
};

} // namespace zel
