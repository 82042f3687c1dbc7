#include "app/model/DBProxy.h"

#include "app/consts/DBCons.h"
#include "app/consts/InfoView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/db/PrevDateRow.h"
#include "app/model/vo/InfoData.h"
#include "korvane7/consts/Settings.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/firebase/FirebaseDownloader.h"
#include "korvane7/firebase/FirebaseUploader.h"
#include "runtime/core/Clock.h"
#include "runtime/services/QtSqlDatabase.h"

#include <QJsonObject>
#include <QSet>
#include <vector>

namespace zel {

namespace {
DBProxy::DatabaseFactory& factory() {
    static DBProxy::DatabaseFactory make;
    return make;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QDate today() {
    return rt::Clock::instance().currentDateTime().date();
}

template <class T>
QString joined(const QList<T>& values) {
    QStringList texts;
    for (const T& v : values) texts.append(QStringLiteral("%1").arg(v));
    return texts.join(QLatin1Char(','));
}

// One studied word of a record.
struct StudyEntry {
    QString wIdx;
    QString isLs;
    QString isMaster;
    QString day;
};

// The entries of every record under the path, record by record, each record's lists in step.
std::vector<StudyEntry> entriesOf(const QByteArray& records) {
    std::vector<StudyEntry> out;
    const korvane7::JsonReader root = korvane7::JsonReader::parse(records);
    for (const QString& key : root.keys()) {
        const korvane7::JsonReader record = root[key];
        const QStringList words = record[QStringLiteral("wIdxList")].asText().split(QLatin1Char(','));
        const QStringList ls = record[QStringLiteral("isLsList")].asText().split(QLatin1Char(','));
        const QStringList master = record[QStringLiteral("isMasterList")].asText().split(QLatin1Char(','));
        const QStringList days = record[QStringLiteral("dayList")].asText().split(QLatin1Char(','));
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (words[i].isEmpty()) continue;
            out.push_back({words[i], ls.value(i), master.value(i), days.value(i)});
        }
    }
    return out;
}
} // namespace

DBProxy::DBProxy() : mvc::Proxy(NAME) {}

void DBProxy::setDatabaseFactory(DatabaseFactory make) {
    factory() = std::move(make);
}

void DBProxy::initDB() {
    const DatabaseFactory& make = factory();
    m_controller = std::make_shared<DBController>(make ? make() : std::make_shared<rt::QtSqlDatabase>());
    m_controller->request(DBCons::CHECK_DB_FILE);
}

DBController& DBProxy::ensureController() {
    // Work asked before the database was opened finds it closed and ends as without a database.
    if (!m_controller) m_controller = std::make_shared<DBController>(nullptr);
    return *m_controller;
}

void DBProxy::insertIdLog(const QString& userId) {
    ensureController().request(DBCons::INSERT_ID_LOG, userId);
}

void DBProxy::checkZelShopTable() {
    ensureController().request(DBCons::CHECK_SHOP_TABLE);
}

void DBProxy::getItemTableList() {
    ensureController().request(DBCons::SELECT_ITEM);
}

void DBProxy::insertItemTableList(const DBController::ItemList& items) {
    ensureController().request(DBCons::INSERT_ITEM, items);
}

void DBProxy::updateItemTableList(const DBController::ItemList& items) {
    ensureController().request(DBCons::UPDATE_ITEM, items);
}

void DBProxy::saveStudyWord(uint wIdx, bool isLongStudy, bool isMaster) {
    m_wIdxList.append(wIdx);
    m_isLsList.append(isLongStudy ? 1 : 0);
    m_isMasterList.append(isMaster ? 1 : 0);
    m_dayList.append(QStringLiteral("%1").arg(rt::Clock::instance().currentDateTime().date().day(), 2, 10, QLatin1Char('0')));
    // Nothing reads the buffer in this app; keep it from growing for the whole run.
    while (m_wIdxList.size() > STUDY_INFO_CAP) {
        m_wIdxList.removeFirst();
        m_isLsList.removeFirst();
        m_isMasterList.removeFirst();
        m_dayList.removeFirst();
    }
}

QString DBProxy::studyInfoPath(const QDate& day, qint64 memIdx) {
    return QStringLiteral("%1/%2/studyInfoMemIdx_%3").arg(day.year(), 4, 10, QLatin1Char('0')).arg(twoDigits(day.month())).arg(memIdx);
}

void DBProxy::uploadFirebaseStudyInfo() {
    if (m_wIdxList.isEmpty()) return;
    if (!m_writer) m_writer = std::make_shared<korvane7::FirebaseUploader>();
    m_writer->init(QString::fromUtf8(korvane7::Settings::FIREBASE_URL), studyInfoPath(today(), ZelCtrl::gi().memIdx));
    m_writer->send(QJsonObject{{QStringLiteral("wIdxList"), joined(m_wIdxList)},
                               {QStringLiteral("isLsList"), joined(m_isLsList)},
                               {QStringLiteral("isMasterList"), joined(m_isMasterList)},
                               {QStringLiteral("dayList"), m_dayList.join(QLatin1Char(','))}});
    m_wIdxList.clear();
    m_isLsList.clear();
    m_isMasterList.clear();
    m_dayList.clear();
}

void DBProxy::getFirebaseStudyInfo() {
    if (!m_reader) {
        m_reader = std::make_shared<korvane7::FirebaseDownloader>();
        m_reader->addEventListener(korvane7::FirebaseDownloader::EVENT_OK, this, &DBProxy::responseFirebaseStudyInfo);
    }
    m_reader->init(QString::fromUtf8(korvane7::Settings::FIREBASE_URL), studyInfoPath(today(), ZelCtrl::gi().memIdx));
    m_reader->getData();
}

void DBProxy::responseFirebaseStudyInfo() {
    if (!m_reader) return;
    sendNotification(InfoView::MAKE_INFO, countStudyInfo(m_reader->json.toUtf8(), today()));
}

InfoData DBProxy::countStudyInfo(const QByteArray& records, const QDate& day) {
    const std::vector<StudyEntry> entries = entriesOf(records);
    const QString todayText = twoDigits(day.day());
    const QString on = QStringLiteral("1");
    const QString off = QStringLiteral("0");

    int amount = 0;
    QSet<QString> shortWords;
    QSet<QString> longWords;
    int masters = 0;
    for (const StudyEntry& e : entries) {
        if (e.day != todayText) continue;
        ++amount;
        if (e.isLs == off) shortWords.insert(e.wIdx);
        if (e.isLs == on) longWords.insert(e.wIdx);
        if (e.isLs == on && e.isMaster == on) ++masters;
    }

    // The six days before today that still lie in this month; a day before the 1st matches nothing.
    std::vector<PrevDateRow> rows;
    for (int back = 1; back <= 6; ++back) {
        const int d = day.day() - back;
        rows.emplace_back(day.year(), day.month(), d >= 1 ? twoDigits(d) : QString());
    }
    QSet<QString> weekShort;
    QSet<QString> weekLong;
    for (const StudyEntry& e : entries) {
        for (PrevDateRow& row : rows) {
            if (row.day.isEmpty() || row.day != e.day) continue;
            if (e.isLs == on && e.isMaster == on) row.plusMaster();
            if (e.isLs == on && !weekLong.contains(e.wIdx)) {
                weekLong.insert(e.wIdx);
                row.plusLong();
            }
            if (e.isLs == off && !weekShort.contains(e.wIdx)) {
                weekShort.insert(e.wIdx);
                row.plusShort();
            }
        }
    }

    InfoData info;
    info.setDefaultData(korvane7::JsonReader(QJsonObject{
        {QStringLiteral("TodayStudyAmt"), QString::number(amount)},
        {QStringLiteral("TodayShortCnt"), QString::number(shortWords.size())},
        {QStringLiteral("TodayLongCnt"), QString::number(longWords.size())},
        {QStringLiteral("TodayMasterCnt"), QString::number(masters)},
        {QStringLiteral("AimCnt"), off},
        {QStringLiteral("TotMasterCnt"), off},
        {QStringLiteral("LevelNm"), off},
        {QStringLiteral("Point"), off},
        {QStringLiteral("NextLevelNm"), off}}));
    for (const PrevDateRow& row : rows)
        if (row.isLive) info.pushList(korvane7::JsonReader(row.exportData()));
    return info;
}

} // namespace zel
