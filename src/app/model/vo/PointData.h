#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

namespace zel {

// The points of each point reason, as the service's point table gives them, and where the study
// screen starts each reason's point icon.
class PointData {
public:
    static inline const QString PIN_SELECT = QStringLiteral("1");
    static inline const QString PIN_STUDY_CORRECT = QStringLiteral("2");
    static inline const QString REVIEW_CLICK_NEXT_BTN = QStringLiteral("3");
    static inline const QString STUDY_AIM = QStringLiteral("4");
    static inline const QString DAY_50 = QStringLiteral("5");
    static inline const QString ENTER_LONG_STUDY = QStringLiteral("6");
    static inline const QString BUG_REPORT_FEED_BACK = QStringLiteral("7");
    static inline const QString LESSON_CLEAR = QStringLiteral("8");
    static inline const QString LIKE_5 = QStringLiteral("9");
    static inline const QString DECK_8_SENTENCE_WRITE = QStringLiteral("10");
    static inline const QString DECK_8_TEST_CHOICE = QStringLiteral("11");
    static inline const QString STUDY_LONG_CORRECT = QStringLiteral("12");
    static inline const QString REVIEW_CHANGE_EK = QStringLiteral("13");
    static inline const QString CORRECT_SHORT_WAVE = QStringLiteral("14");
    static inline const QString CORRECT_LINK = QStringLiteral("15");
    static inline const QString REVIEW_WRITE_CORRECT = QStringLiteral("16");
    static inline const QString TRY_AGAIN_CORRECT = QStringLiteral("17");
    static inline const QString REVIEW_DOUBLE_TYPING = QStringLiteral("18");

    QStringList pointNames;
    QStringList pointValues;

    // Appends one reason and its points.
    void setData(const QString& code, const QString& points);
    // The points of the first pair with this code; "0" when there is none.
    QString getPointValue(const QString& code) const;
    QString getPointCode(const QString& code) const { return getPointValue(code); }
    // Start of the reason's point icon on the stage; reasons without a place of their own get a
    // new random one (x 300 to 349, y 600) at each call.
    static QPoint getPointPosition(const QString& code);
    // The same on the desktop stage's card face, by the part that earns each reason there (the
    // count badge, the word, the star, the review card's next button); the others at x 560 to 609,
    // y 560.
    static QPoint getPointPositionDesktop(const QString& code);
    // Every pair to the log, the last first.
    void brefing() const;
};

} // namespace zel
