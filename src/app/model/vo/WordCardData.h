#pragma once

#include "korvane7/data/JsonReader.h"

#include <QList>
#include <QString>
#include <memory>

namespace zel {

class WordCardData;
// Cards are shared: a deck, the wave and the card on screen hold the same object.
using WordCardPtr = std::shared_ptr<WordCardData>;
using WordCardList = QList<WordCardPtr>;
// A deck is a shared list: whoever took a deck keeps its cards when the decks are replaced.
using DeckPtr = std::shared_ptr<WordCardList>;

// One word card: the word's texts, example sentence and sound, and the learner's progress on it
// (deck, counters, pin, review marks, study log). Filled from the lesson's word list, the member's
// progress rows or the long-term rows. Texts that were never given are null QStrings ("absent"),
// distinct from the empty text.
class WordCardData {
public:
    // Separator of the combo text and of the study log.
    static inline const QString SPLIT_CHAR = QStringLiteral("i");

    explicit WordCardData(bool isBin = false);
    static WordCardPtr create(bool isBin = false) { return std::make_shared<WordCardData>(isBin); }

    // What a wave collection reads of every card comes first, together: a collection over a
    // large deck then touches one or two cache lines per card instead of half a dozen.
    double lastTest = 0;                 // 14-digit local time, 0 when never set
    QString deck = QStringLiteral("");
    uint cntWrong = 0;
    uint cntCorrect = 0;
    bool isReview = false;

private:
    bool m_isPinActive = false;

public:
    QString debug = QStringLiteral("");  // why the card was collected
    double timeGap;                      // NaN until the first due test
    QString prevDeck;

    uint wIdx = 0;
    uint lessonIdx = 0;
    QString eng = QStringLiteral("");
    QString kor = QStringLiteral("");
    QString soundUrl = QStringLiteral("");
    QString soundIdx = QStringLiteral("");
    QString speech = QStringLiteral("");
    QString remark = QStringLiteral("");
    QString diction;
    QString difficulty = QStringLiteral("");
    QString example = QStringLiteral("");  // answers blanked out
    QString exampleKor = QStringLiteral("");
    QString exampleBlankFill;            // answers kept in their parentheses
    QString example2;
    QString virtualDeck;
    QString componentType;
    QString otherAnswer = QStringLiteral("");
    bool isCorrect = false;
    bool isSetTruePinNow = false;
    bool isSetFalsePinNow = false;
    bool isKnow = false;
    uint pinDeckType = 0;
    uint cntComboC = 0;
    uint cntComboW = 0;
    uint cntComboP = 0;
    QString log = QStringLiteral("");
    uint roopReview = 0;
    bool isRightMove = false;
    bool isPassedReview = false;
    bool isBin = false;
    bool isAtypeJump = false;

    // A row of the lesson's word list: a new card in deck N.
    void setJsonNewCard(const korvane7::JsonReader& row);
    // A progress row of the member: deck, counters, combo and sub-info; no texts.
    void setJsonDeckCard(const korvane7::JsonReader& row);
    // A long-term row: progress and texts; "L0" or no deck files the card in L1.
    void setJsonDeckL(const korvane7::JsonReader& row);
    // Takes the texts of the lesson card of the same word into this progress card.
    void setJsonSync(const WordCardData& lessonCard);

    static WordCardPtr cloneData(const WordCardData& card);
    WordCardPtr clone() const { return cloneData(*this); }
    // Brings this card up to date from another copy of it (the same fields as cloneData).
    void updateData(const WordCardData& card);

    bool isPin() const { return m_isPinActive; }
    // Setting the pin also marks the change and ties the card to its deck's pin type.
    void setIsPin(bool value);

    QString getComboInfo() const;
    void setComboInfo(const QString& text);
    QString getSubInfo() const;
    void setSubInfo(const QString& text);
    uint totalStudyCnt() const { return cntCorrect + cntWrong; }

    static QString getSoundUrl(const QString& name = QStringLiteral("000"));

    // Blanked form of an example: every character inside parentheses becomes a space.
    static QString blankExample(const QString& sentence);
    // The texts inside the parentheses, joined by single spaces.
    static QString makeOtherAnswer(const QString& sentence);
    // "I like (apples)." becomes "I like (apples) .": a space after every ")" when the first ")" is
    // followed by exactly one, final character.
    static QString spaceBlankFill(const QString& sentence);

    void info() const;
    void info2() const;

private:
    void copyFrom(const WordCardData& card);
    void setExamples(const korvane7::JsonReader& row);
    // The word's texts, sound and examples, shared by the word-list and long-term rows.
    void setWordTexts(const korvane7::JsonReader& row);
    // Previous deck, last study, counters, combo, sub-info and log of a progress or long-term row.
    void setProgress(const korvane7::JsonReader& row);
};

} // namespace zel
