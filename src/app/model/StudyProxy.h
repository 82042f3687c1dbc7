#pragma once

#include "app/model/NextStep.h"
#include "app/model/module/SaveCardData.h"
#include "app/model/vo/WordCardData.h"
#include "mvc/Proxy.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace korvane7 {
class JsonReader;
}

namespace zel {

class ServiceReply;
class ServiceRequest;

// The study screen's proxy: it fills the decks of ZelCtrl from the service at the start of a
// study (one lesson with its progress, or every long-term card), reads the daily aim, buffers the
// answered cards and uploads them, saves the wave's points and shows the coins they earn.
//
// Uploads: one at a time. A reply removes only the entries its request carried; a refused upload
// keeps them for the next one. A request keeps the proxy alive, so an upload answered after the
// study screen is gone is still saved (without its next step); a late load reply is dropped.
class StudyProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("StudyProxy");
    // Shown when a load or an upload cannot go on (the service gives no text for these).
    static inline const QString LOAD_FAILED = QStringLiteral("학습 정보를 불러오지 못했습니다.^메인 화면으로 돌아갑니다.");
    static inline const QString SAVE_FAILED = QStringLiteral("학습 결과를 저장하지 못했습니다.^잠시 후 다시 저장합니다.");
    // More buffered long-term answers than this start an upload.
    static constexpr int LONG_STUDY_BUNDLE = 4;

    StudyProxy();

    QList<uint> wordIdxGrp;
    WordCardList deckGrp;
    QStringList pointGrp;
    SaveCardData saveData;
    QString lastRequestLessonCode;
    QString nextStep;
    // Set when a default wave ended with nothing to save; the next collection that boards no card
    // ends the study instead of dealing another empty wave.
    bool isAfterEmptyWave = false;

    // Loading.
    void requestDefaultStudy(const QString& lessonIdx);
    void requestLongStudy();
    void reset();

    // Answers and upload.
    void save(WordCardData& card, bool isLstudy = false);
    void sendUp(const QString& step);
    void keepPoint(const QString& code) { pointGrp.append(code); }
    int saveLength() const { return saveData.length(); }
    bool isUploading() const { return m_uploading; }
    // Sends up what a review wave or a refused upload left buffered.
    void dispose();
    // The teardown: dispose(), and from then on replies save but start no study step.
    void onRemove() override;

private:
    using ReplyHandler = std::function<void(StudyProxy& self, const ServiceReply& reply)>;
    // A load step: its reply is dropped once the proxy has left the facade, so a late reply never
    // fills the decks of the study that follows or starts its wave loop.
    void sendLoad(const ServiceRequest& request, ReplyHandler handler);

    void requestDeckList(const QString& lessonIdx);
    void responseDeckList(const korvane7::JsonReader& reply);
    void requestLessonList(const QString& lessonIdx);
    void responseLessonList(const korvane7::JsonReader& reply);
    void requestLongDeckList();
    void responseLongDeckList(const korvane7::JsonReader& reply);
    void requestAim();
    void responseAim(const korvane7::JsonReader& reply);
    // The chain cannot go on: the start's overlay goes and the member returns to the main menu.
    void loadFailed(const QString& why);

    void upload(const QString& step);
    void responseUpload(const korvane7::JsonReader& reply, const SaveCardData::Entries& sent, const QString& step);
    void uploadRefused(const SaveCardData::Entries& sent, const QString& step);
    void requestSavePoint(const QString& step);
    void responseSavePoint(const korvane7::JsonReader& reply, const QString& step);
    void uploadWaiting();

    QHash<uint, qsizetype> m_progressAt; // word index -> position in deckGrp
    bool m_uploading = false;
    bool m_removed = false; // left the facade: replies still save, but no study step follows
    bool m_keptAfterRefusal = false; // answers of a finished wave that the service refused
    std::optional<QString> m_waitingStep; // an upload asked for while one was in flight
};

} // namespace zel
