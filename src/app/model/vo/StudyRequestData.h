#pragma once

#include <QString>

namespace zel {

// The request to start a study, the body of ZelCMD::START_STUDY.
class StudyRequestData {
public:
    static inline const QString DEFAULT_STUDY = QStringLiteral("DEFAULT_STUDY");
    static inline const QString MASTER_STUDY = QStringLiteral("MASTER_STUDY");

    QString type;
    QString lessonCode;

    // The default (short-term) study of one lesson.
    StudyRequestData& setDefaultStudy(const QString& code) {
        type = DEFAULT_STUDY;
        lessonCode = code;
        return *this;
    }
    // The long-term study of all the member's long-term cards.
    StudyRequestData& setMasterStudy() {
        type = MASTER_STUDY;
        lessonCode = QStringLiteral("0");
        return *this;
    }
};

} // namespace zel
