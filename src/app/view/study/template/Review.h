#pragma once

#include "app/view/study/CardComponent.h"
#include "korvane7/viewControl/BtnMotionBundle.h"
#include "runtime/core/TimerHandle.h"
#include "runtime/display/TextField.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zel {

class IconRemainCard;
class MorePanel;
class ReviewScramble;
class ReviewWrite;

// Where a form of the review card draws: its symbol, the line the word is centred on, the x of the
// word fields on show, the smaller sizes of a long word (each while it takes more than two lines) and
// of a long meaning (the first from two lines on), where the badge moves when the star is set, and
// whether a written card of a long-term study shows its star (taking no clicks) or hides it, and
// whether write mode keeps the detail button; the letter-scramble practice's layout, and whether a
// word that comes from the letter scramble opens it by itself; the word detail panel's layout.
struct MorePanelLayout;
struct ReviewScrambleLayout;
struct ReviewLayout {
    QString symbol;
    double wordCentreY;
    double sideX;
    QList<int> wordSizes;
    QList<int> meaningSizes;
    std::optional<double> pinnedBadgeX;
    bool longTermWriteShowsStar;
    bool writeModeHasDetail;
    const ReviewScrambleLayout& scramble;
    bool scrambleOpensByItself;
    const MorePanelLayout& detail;
};

// The card of a review wave (and of a review card in long-term study): a flash card that flips
// between the word and its meaning, with its sound, automatic flipping, the word detail panel and an
// online dictionary; "next" sends the card to the back of the wave, "complete" declares it done. A
// review has no right or wrong: the card keeps the result of its last answer.
class Review : public CardComponent {
public:
    static inline const QString EVENT_DOUBLE_WRITE = QStringLiteral("EVENT_DOUBLE_WRITE");
    static constexpr uint REVIEW_WRITE_WRONG_LIMIT = 2;
    static inline const QString TYPE_ORIGINAL = QStringLiteral("TYPE_ORIGINAL");
    static inline const QString TYPE_WRITE = QStringLiteral("TYPE_WRITE");
    static constexpr int ENG_MODE = 0;
    static constexpr int KOR_MODE = 1;
    static constexpr int AUTO_ON = 0;
    static constexpr int AUTO_OFF = 1;

    static constexpr int AUTO_FLIP_MS = 2500;
    static constexpr int AUTO_TURN_MS = 800;
    static constexpr int BG_DELAY_MS = 100;
    static constexpr int COMPLETE_DELAY_MS = 1000;
    static constexpr int WRITE_COMPLETE_DELAY_MS = 10;

    static const ReviewLayout& phoneLayout();

    Review();

    bool init() override;
    void setIcon() override;
    void pressEnter() override;
    void pressEtc(int keyCode) override;
    void removeBtnsMotion() override;
    void dispose() override;

    // "Next": the card goes to the back of the wave.
    void nextCard();

    int langMode() const { return m_langMode; }
    int autoMode() const { return m_autoMode; }
    bool isBlockComplete() const { return m_blockComplete; }
    std::shared_ptr<MorePanel> morePanel() const { return m_morePanel; }
    std::shared_ptr<ReviewWrite> writePractice() const { return m_write; }
    bool isWriteMode() const { return m_isWriteMode; }
    std::shared_ptr<ReviewScramble> scramblePractice() const { return m_scramble; }

    // The page the dictionary button opens by POST, and its form for a word.
    static QString dictionaryAddress();
    static QList<std::pair<QString, QString>> dictionaryForm(const QString& word);

protected:
    explicit Review(const ReviewLayout& layout);
    // The write-mode view this form lays over the card.
    virtual std::shared_ptr<ReviewWrite> makeWriteView() const;
    // A showing: the hint goes, the first ever saves the settings, the point of the showing, then
    // the other side.
    void onTouch();
    void toggleStar();
    // The card done: it leaves to the right after the report's wait.
    void studyOk(bool fromWrite);

private:
    void buildFlashCard();
    void buildWriteMode();
    void onRevival();
    void onScramble();
    void openScramble();
    void connectButtons();
    void showSide(int mode);
    void changeLangMode();
    void setAuto(bool on);
    void playWord();

    void onSound();
    void onAuto();
    void onAdd();
    void onDictionary();
    void onStar();
    void onNext();
    void onComplete();
    void sendBackground();

    const ReviewLayout& m_layout;
    std::shared_ptr<rt::TextField> m_engTf, m_dictionTf, m_korTf;
    std::shared_ptr<rt::MovieClip> m_touchMc, m_effectMc, m_autoBtn, m_soundBtn, m_fBtn, m_keyHelp;
    std::shared_ptr<rt::Sprite> m_addBtn, m_scrambleBtn, m_nextBtn, m_completeBtn, m_dictionaryBtn, m_revivalBtn,
        m_frontBtn;
    std::shared_ptr<IconRemainCard> m_remainIcon;
    std::shared_ptr<MorePanel> m_morePanel;
    std::shared_ptr<ReviewWrite> m_write;
    std::shared_ptr<ReviewScramble> m_scramble;
    korvane7::BtnMotionBundle m_motions;
    QList<std::pair<std::shared_ptr<rt::Sprite>, void (Review::*)()>> m_clicks;
    rt::ListenerId m_frontClick = 0;

    int m_langMode = ENG_MODE;
    int m_autoMode = AUTO_OFF;
    bool m_isFavorite = false;
    bool m_tapPointGiven = false;
    bool m_isFirstTouchReview = false;
    bool m_blockComplete = false;
    bool m_isWriteMode = false;
    rt::TimerHandle m_turn;      // the side turning after the word in auto mode
    rt::TimerHandle m_autoFlip;  // the repeating automatic flip
    rt::TimerHandle m_bgTimer;   // the background at start
    rt::TimerHandle m_pending;   // the report after "complete"
};

} // namespace zel
