#pragma once

#include "app/model/db/DBController.h"
#include "mvc/Proxy.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace korvane7 {
class FirebaseDownloader;
class FirebaseUploader;
} // namespace korvane7
namespace rt {
class SqlDatabase;
}

namespace zel {

class InfoData;

// The local database as the rest of the app sees it: the login-id history and the shop's item
// cache. Every operation has done its work (and sent its report) when it returns.
class DBProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("DBProxy");
    // The study-info buffer keeps at most this many of the newest entries.
    static constexpr qsizetype STUDY_INFO_CAP = 1000;

    using DatabaseFactory = std::function<std::shared_ptr<rt::SqlDatabase>()>;

    DBProxy();

    // Which database initDB opens; the app's SQLite by default (tests install doubles).
    static void setDatabaseFactory(DatabaseFactory factory);

    void initDB();
    void insertIdLog(const QString& userId);
    void checkZelShopTable();
    void getItemTableList();
    void insertItemTableList(const DBController::ItemList& items);
    void updateItemTableList(const DBController::ItemList& items);
    void saveStudyWord(uint wIdx, bool isLongStudy, bool isMaster);

    // The realtime database's copy of the buffer (nothing in the app calls these; without the
    // database's address they send nothing). The upload sends one record and empties the buffer;
    // the read counts this month's records into the statistics page's figures (MAKE_INFO).
    void uploadFirebaseStudyInfo();
    void getFirebaseStudyInfo();
    // The figures of today and the six days before it (within `today`'s month) from the records
    // under the member's path, as the read reports them.
    static InfoData countStudyInfo(const QByteArray& records, const QDate& today);
    // "<year>/<month>/studyInfoMemIdx_<memIdx>".
    static QString studyInfoPath(const QDate& today, qint64 memIdx);

    // The study-info buffer, four lists kept in step.
    const QList<uint>& wIdxList() const { return m_wIdxList; }
    const QList<int>& isLsList() const { return m_isLsList; }
    const QList<int>& isMasterList() const { return m_isMasterList; }
    const QStringList& dayList() const { return m_dayList; }

private:
    DBController& ensureController();

    void responseFirebaseStudyInfo();

    std::shared_ptr<DBController> m_controller;
    std::shared_ptr<korvane7::FirebaseDownloader> m_reader;
    std::shared_ptr<korvane7::FirebaseUploader> m_writer;
    QList<uint> m_wIdxList;
    QList<int> m_isLsList;
    QList<int> m_isMasterList;
    QStringList m_dayList;
};

} // namespace zel
