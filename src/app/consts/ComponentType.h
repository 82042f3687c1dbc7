/*
 * Supplies the template codes as shared strings and collects some of them into two lists, a normal
 * one and an easy one, for choosing the template of a new card. Callers fetch a list through one
 * of two static getters and draw from the copy they get back. The lists are built from the code
 * constants, so the text of a code is written in one place.
 */
#pragma once

#include <QString>
#include <QStringList>

namespace zel {

// Codes of the exercise templates (each the constant's own name) and the two groups a new card
// draws its template from.
class ComponentType {
public:
    ComponentType() = delete;

    // The codes must stay above the lists: these statics are initialised in order of definition,
    // and the lists copy their values.
    static inline const QString OX = QStringLiteral("OX");
    static inline const QString SCRAMBLE = QStringLiteral("SCRAMBLE");
    static inline const QString PREVIEW = QStringLiteral("PREVIEW");
    static inline const QString REVIEW = QStringLiteral("REVIEW");
    static inline const QString MATCH_WORD = QStringLiteral("MATCH_WORD");
    static inline const QString SENTENCE_CHOICE = QStringLiteral("SENTENCE_CHOICE");
    static inline const QString LISTEN_CHOICE_WORD = QStringLiteral("LISTEN_CHOICE_WORD");
    static inline const QString SENTENCE_WRITE = QStringLiteral("SENTENCE_WRITE");
    static inline const QString LINK = QStringLiteral("LINK");
    static inline const QString SENTENCE_SCRAMBLE = QStringLiteral("SENTENCE_SCRAMBLE");
    static inline const QString CHOICE = QStringLiteral("CHOICE");
    static inline const QString TEST_CHOICE = QStringLiteral("TEST_CHOICE");
    static inline const QString CHOICE_EK = QStringLiteral("CHOICE_EK");
    static inline const QString CHOICE_KE = QStringLiteral("CHOICE_KE");
    static inline const QString TEST_CHOICE_EK = QStringLiteral("TEST_CHOICE_EK");
    static inline const QString TEST_CHOICE_KE = QStringLiteral("TEST_CHOICE_KE");
    static inline const QString OFF_ALLTYPING = QStringLiteral("OFF_ALLTYPING");

    // The new-card groups; constants, never changed. Take a copy to draw from.
    static inline const QStringList NEW_CARD_RANDOM = {PREVIEW, MATCH_WORD, CHOICE_KE, CHOICE_EK, SCRAMBLE,
                                                        SENTENCE_WRITE};
    // Shares MATCH_WORD, CHOICE_KE and CHOICE_EK with the other group; OX and LISTEN_CHOICE_WORD
    // occur only here.
    static inline const QStringList NEW_CARD_RANDOM_EASY = {OX, MATCH_WORD, CHOICE_KE, CHOICE_EK,
                                                             LISTEN_CHOICE_WORD};

    // QStringList shares its data until it is written to, so the copy is cheap and changing it
    // leaves the constant intact.
    static QStringList getNewCardGrp() { return NEW_CARD_RANDOM; }
    static QStringList getNewCardGrpForEasy() { return NEW_CARD_RANDOM_EASY; }
};

} // namespace zel
