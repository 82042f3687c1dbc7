#pragma once

#include "app/view/vComponent/SymbolView.h"
#include "runtime/core/TimerHandle.h"
#include "runtime/display/TextField.h"

#include <QString>
#include <memory>

namespace rt {
class MovieClip;
}

namespace zel {

class InfoWordClass;
class KeyPanel;
class PreviewModule;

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
