#pragma once

#include <QString>

namespace zel {

// Texts and a threshold that the service gives with its settings table ("C30"). Kept for the run;
// a logout does not touch them.
class ZelConst {
    struct Token;

public:
    explicit ZelConst(const Token&);
    ZelConst(const ZelConst&) = delete;
    ZelConst& operator=(const ZelConst&) = delete;

    static ZelConst& gi();
    static void resetForTests();

    QString CONTACT_PHONE = QStringLiteral("");
    QString RANK_TOTAL = QStringLiteral("");
    QString RANK_TODAY = QStringLiteral("");
    QString RANK_WEEK = QStringLiteral("");
    // The total study amount from which a member with no mobile number must give one.
    double ADD_HP_POINT = 0;
};

} // namespace zel
