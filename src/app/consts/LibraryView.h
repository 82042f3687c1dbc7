#pragma once

#include <QString>

namespace zel {

// Names of the lesson library.
// Senders and listeners agree only through these texts, so each is an interface.
class LibraryView {
public:
    LibraryView() = delete;

    static inline const QString BASE = QStringLiteral("LibraryView_");

    static inline const QString MAKE_CATEGORY = QStringLiteral("LibraryView_MAKE_CATEGORY");
    static inline const QString MAKE_BOOK = QStringLiteral("LibraryView_MAKE_BOOK");
    static inline const QString MAKE_LESSON = QStringLiteral("LibraryView_MAKE_LESSON");
    static inline const QString POSSIBLE_L_STUDY = QStringLiteral("LibraryView_POSSIBLE_L_STUDY");
    static inline const QString DIRECT_NEW_TYPE = QStringLiteral("DIRECT_NEW_TYPE");
    static inline const QString DISPOSE = QStringLiteral("LibraryView_DISPOSE");
    static inline const QString LIB_CUSTOM_EVENT = QStringLiteral("LIB_CUSTOM_EVENT");
    static inline const QString EVENT_SELECT_CATE = QStringLiteral("EVENT_SELECT_CATE");
    static inline const QString EVENT_SELECT_SUB_CATE = QStringLiteral("EVENT_SELECT_SUB_CATE");
    static inline const QString EVENT_SELECT_BOOK = QStringLiteral("EVENT_SELECT_BOOK");
    static inline const QString EVENT_SELECT_LESSON = QStringLiteral("EVENT_SELECT_LESSON");
    static inline const QString EVENT_CHANGE_NEW_TYPE = QStringLiteral("EVENT_CHANGE_NEW_TYPE");
    static inline const QString EVENT_SAVE_BOOK_NAME = QStringLiteral("EVENT_SAVE_BOOK_NAME");
    static inline const QString EVENT_RESET_LESSON = QStringLiteral("EVENT_RESET_LESSON");
    static inline const QString EVENT_GO_PREV = QStringLiteral("EVENT_GO_PREV");
    static inline const QString EVENT_POPUP_NOT_STUDY = QStringLiteral("EVENT_POPUP_NOT_STUDY");

    // Category codes of the library rows.
    static inline const QString CATE_1 = QStringLiteral("1");
    static inline const QString CATE_2_1 = QStringLiteral("4");
    static inline const QString CATE_2_2 = QStringLiteral("5");
    static inline const QString CATE_2_3 = QStringLiteral("6");
    static inline const QString CATE_3 = QStringLiteral("12");
    static inline const QString CATE_4 = QStringLiteral("16");
    // Row names, compared with the category of the member's last lesson.
    static inline const QString NAME_CATE_1 = QStringLiteral("수준별 학습");
    static inline const QString NAME_CATE_2 = QStringLiteral("교과별 학습");
    static inline const QString NAME_CATE_3 = QStringLiteral("시험별 학습");
    static inline const QString NAME_CATE_4 = QStringLiteral("ETC");

    // Tab title of a middle-school sub-category; empty for every other code.
    static QString getBookTabTitle(const QString& code);
};

} // namespace zel
