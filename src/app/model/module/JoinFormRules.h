#pragma once

#include <QString>

namespace zel {

// The sign-up form's own checks, without the page: which popup (if any) an id, a password pair or a
// recommender calls for. The service applies the id and password rules again at sign-up.
class JoinFormRules {
public:
    static constexpr int ID_MIN = 6;
    static constexpr int ID_MAX = 16;
    static constexpr int PW_MIN = 5;

    struct Verdict {
        QString fieldCode; // the form's popup code (what happens to the fields after the popup)
        QString popupCode; // the popup text's code ("" when the check passes)
        bool passed() const { return popupCode.isEmpty(); }
    };

    // Lower-case letters and digits only, then 6 to 16 of them.
    static Verdict id(const QString& id);
    // Both given, each at least five characters, and the same.
    static Verdict passwords(const QString& first, const QString& second);
    // A recommender is blank when nothing is left after commas, hyphens, carriage returns, bell
    // characters and spaces are taken out (that cleaned text is what the check sends).
    static bool isBlankRecommender(const QString& text);
};

} // namespace zel
