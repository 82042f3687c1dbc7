#pragma once

#include "app/view/study/CardComponent.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

class ScrambleRow;
class WordUnit;

// Where a form of the sentence scramble draws: the sentence's and the tiles' places, whether it keeps
// its own drawn ground (the phone's dark long-term card) and the translation's top when it lies on
// the card's, then the colours of the translation, the words and their studied part, and the divider.
struct SentenceScrambleLayout {
    double wordX, tileX, right, wordSpace, firstWordGap, wordLineStep, dividerGap, firstTileGap, tileSpace;
    int wordSize;
    bool ownGround;
    double korY;
    quint32 korColour, wordColour, bracketColour, dividerColour;
    double dividerAlpha;
};

// The sentence exercise of the long-term L1 cards: the Korean translation of the card's example,
// the English sentence's word places (hidden), and under a divider its chunks as shuffled tiles.
// Tapping the chunks in sentence order reveals their words; a wrong chunk shows the whole sentence
// and, two seconds later, a retry with the sentence dimmed. When every tile has been tapped the
// card is done: right without a retry, wrong after one.
//
// A card whose example cannot be built into tiles is not shown: init() files a card-error report
// (behind the loading overlay) and fails, and the card host passes on to the next card without
// judging this one.
class SentenceScramble : public CardComponent {
public:
    static constexpr double WORD_LETTERSPACING = 0.5;
    static constexpr quint32 WORD_COLOR_ON = 0xFFFFFF;
    static constexpr quint32 WORD_COLOR_OFF = 0xFFFFFF;
    static constexpr quint32 WORD_COLOR_BRAKET = 0xF1E843;
    static constexpr int STEP_DELAY_MS = 2000;
    static constexpr double DIMMED = 0.5;
    static inline const QString REPORT_TEXT = QStringLiteral("자동오류신고 예문2 오류");

    static const SentenceScrambleLayout& phoneLayout();
    static const SentenceScrambleLayout& desktopLayout();

    SentenceScramble();

    bool init() override;
    void dispose() override;

    const QList<std::shared_ptr<WordUnit>>& wordUnits() const { return m_wordUnitList; }
    const QList<std::shared_ptr<ScrambleRow>>& tiles() const { return m_scrambleList; }
    bool isTryAgain() const { return m_isTryAgain; }
    // The layout of the form the template was built in (known once init has run).
    const SentenceScrambleLayout& layout() const { return *m_layout; }

private:
    bool build();
    // The desktop card's own long-term ground stands behind the sentence instead of the drawn one;
    // the translation and the divider take the tiles' column and the form's colours.
    void layOnCardGround();
    void reportUnusable();
    void onTileClick(rt::Event& e);
    void reveal(WordUnit& word);
    void incorrect();
    void tryAgain();
    void nextCommand();
    void setTilesOn(bool on, double alpha);

    std::shared_ptr<rt::TextField> m_korTf;
    std::shared_ptr<rt::DisplayObject> m_lineMc;
    QList<std::shared_ptr<WordUnit>> m_wordUnitList;
    QList<std::shared_ptr<ScrambleRow>> m_scrambleList;
    std::shared_ptr<rt::Sprite> m_wordLayer;
    std::shared_ptr<rt::Sprite> m_tileLayer;
    int m_cntCorrectScramble = 0;
    int m_idx = 0;
    int m_cntClickScrambleRow = 0;
    bool m_isTryAgain = false;
    bool m_ended = false;
    const SentenceScrambleLayout* m_layout = &phoneLayout();
};

} // namespace zel
