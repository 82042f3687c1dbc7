#pragma once

#include "app/model/module/MakeAnswerData.h"
#include "runtime/core/EventDispatcher.h"

#include <QStringList>
#include <memory>

namespace zel {

// Keeps the texts of the lesson being studied and makes the candidate lists of the choice
// exercises: the right answer plus up to three other texts of the lesson, in a mixed order.
// Its draws come from korvane7::Random, which tests seed.
class AnswerMaker : public rt::EventDispatcher {
public:
    static constexpr int ANSWER_LENGTH = 4;
    static constexpr int MAX_TRIES = 15;
    // Above this draw new candidates go in front of the list, else behind it.
    static constexpr double FRONT_CHANCE_CUT = 0.28;

    AnswerMaker() = default;

    static AnswerMaker& gi();
    // Drops the shared instance (tests); the next gi() makes a fresh one.
    static void resetInstance();

    // Empties the pools (every study starts without the previous lesson's texts).
    void init();
    // Adds one word's texts; a pool keeps each text once (exact comparison).
    void save(const QString& eng, const QString& kor, const QString& example, const QString& exampleKor);
    // Up to ANSWER_LENGTH distinct texts, the right answer among them.
    QStringList getRandomAnswerList(const MakeAnswerData& request);

    const QStringList& engArray() const { return m_engArray; }
    const QStringList& korArray() const { return m_korArray; }
    const QStringList& sentenceEngArray() const { return m_sentenceEngArray; }
    const QStringList& sentenceKorArray() const { return m_sentenceKorArray; }
    const QStringList& newList() const { return m_newList; }

private:
    const QStringList& poolFor(const MakeAnswerData& request) const;
    void mix(QStringList& list) const;

    QStringList m_engArray;
    QStringList m_korArray;
    QStringList m_sentenceEngArray;
    QStringList m_sentenceKorArray;
    QStringList m_newList;
};

} // namespace zel
