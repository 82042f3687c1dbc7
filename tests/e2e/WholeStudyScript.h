#pragma once

#include "app/model/vo/WordCardData.h"
#include "standin/StandinService.h"

#include <QHash>
#include <QSet>
#include <QtTest>

namespace zeltest {

// What the learner gives a card in the whole-study runs: a scripted mix by the word, so that a run
// is the same every time.
enum class Give { Right, Wrong, Star };
inline Give scripted(const zel::WordCardData& card, int showing) {
    // A word's later showings are answered right, so that the lesson comes to its end.
    if (showing > 1) return Give::Right;
    if (card.wIdx % 5 == 2) return Give::Wrong;
    if (card.wIdx % 7 == 3 && !card.isPin()) return Give::Star;
    return Give::Right;
}

// Every card dealt (its latest copy by word) is stored by the stand-in as the engine left it; a
// long-term card last shown as a review keeps the deck it came from. Fails the running test where not.
inline void compareStoredWithEngine(const standin::Store::Rows& stored, const QHash<uint, zel::WordCardPtr>& dealt,
                                    bool longTerm, const QSet<uint>& reviewedLast) {
    QHash<uint, standin::Store::Row> byWord;
    for (const auto& row : stored) byWord.insert(row.value(QStringLiteral("word_idx")).toUInt(), row);
    QVERIFY(!dealt.isEmpty());
    for (auto it = dealt.cbegin(); it != dealt.cend(); ++it) {
        const zel::WordCardData& card = *it.value();
        const QString word = QString::number(card.wIdx);
        QVERIFY2(byWord.contains(it.key()), qPrintable(word));
        const auto& row = byWord[it.key()];
        QCOMPARE(row.value(QStringLiteral("deck")).toString() + word, card.deck + word);
        QCOMPARE(row.value(QStringLiteral("correct_amt")).toUInt(), card.cntCorrect);
        QCOMPARE(row.value(QStringLiteral("wrong_amt")).toUInt(), card.cntWrong);
        if (longTerm && reviewedLast.contains(card.wIdx)) continue;
        QCOMPARE(row.value(QStringLiteral("deck_pre")).toString() + word, card.prevDeck + word);
    }
}

} // namespace zeltest
