#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/ZelCMD.h"
#include "app/model/DBProxy.h"
#include "app/model/ZelCtrl.h"
#include "korvane7/system/LogCapture.h"
#include "runtime/display/Stage.h"
#include "runtime/services/QtSqlDatabase.h"
#include "support/NoteRecorder.h"
#include "support/StandinAppFixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;

// The app's start with a local database another program holds locked, or one that is damaged
// beside an earlier damaged one: the start goes on to the login screen in every case; a lock costs
// the run its database and touches no file; only a damaged file is put aside, numbered after the
// earlier one.
class tst_LocalDatabaseStartup : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    std::shared_ptr<rt::Stage> m_stage;
    std::shared_ptr<ZelMobileMain> m_document;
    std::shared_ptr<NoteRecorder> m_notes;

    QString file(const QString& name) const { return m_app.storage().file(QStringLiteral("DB/") + name); }

    // Starts the app and runs it until the login screen comes (or a limit passes).
    bool startToTheLogin() {
        m_document = std::make_shared<ZelMobileMain>();
        m_stage->addChild(m_document);
        ZelFacade::gi();
        m_notes = NoteRecorder::install({ZelCMD::START_USER});
        m_document->start();
        for (int i = 0; i < 300 && m_notes->count(ZelCMD::START_USER) == 0; ++i) {
            QCoreApplication::processEvents(); // the item images are written on Qt's loop
            m_app.clock().advance(100);
        }
        return m_notes->count(ZelCMD::START_USER) == 1;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_app.setUp());
        m_stage = std::make_shared<rt::Stage>();
        // A short wait for a lock, so the test does not sit out the app's own.
        DBProxy::setDatabaseFactory([] { return std::make_shared<rt::QtSqlDatabase>(50); });
        QVERIFY(QDir().mkpath(m_app.storage().file(QStringLiteral("DB"))));
    }
    void cleanup() {
        DBProxy::setDatabaseFactory({});
        m_notes.reset();
        mvc::Facade::reset();
        m_document.reset();
        m_stage.reset();
        m_app.tearDown();
    }

    void aLockedDatabaseIsLeftAloneAndTheStartGoesOn() {
        {
            rt::QtSqlDatabase earlier;
            QVERIFY(earlier.open(QStringLiteral("DB/Zelvarin.db")).ok);
            QVERIFY(earlier.exec(QStringLiteral("CREATE TABLE kept (v TEXT)")).ok);
            QVERIFY(earlier.exec(QStringLiteral("INSERT INTO kept (v) VALUES ('mine')")).ok);
        }
        rt::QtSqlDatabase holder(0);
        QVERIFY(holder.open(QStringLiteral("DB/Zelvarin.db")).ok);
        // Another program that keeps a rollback journal and holds the whole file while it writes.
        QVERIFY(holder.exec(QStringLiteral("PRAGMA journal_mode=DELETE")).ok);
        QVERIFY(holder.exec(QStringLiteral("BEGIN EXCLUSIVE")).ok);
        QVERIFY(holder.exec(QStringLiteral("INSERT INTO kept (v) VALUES ('pending')")).ok);

        korvane7::LogCapture log;
        QVERIFY(startToTheLogin());
        QCOMPARE(log.linesWith(QStringLiteral("the local database is locked by another program")).size(), 1);
        QCOMPARE(ZelCtrl::gi().lastLoginId, QString());
        QVERIFY(QFile::exists(file(QStringLiteral("Zelvarin.db-journal"))));
        QVERIFY(!QFile::exists(file(QStringLiteral("Zelvarin.db.damaged"))));

        QVERIFY(holder.exec(QStringLiteral("ROLLBACK")).ok);
        holder.close();
        rt::QtSqlDatabase after;
        QVERIFY(after.open(QStringLiteral("DB/Zelvarin.db")).ok);
        QCOMPARE(after.exec(QStringLiteral("SELECT v FROM kept")).rows.size(), 1);
    }

    void aDamagedDatabaseIsNumberedAfterAnEarlierOne() {
        QFile earlier(file(QStringLiteral("Zelvarin.db.damaged")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("the first damaged one");
        earlier.close();
        QFile damaged(file(QStringLiteral("Zelvarin.db")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, 'x'));
        damaged.close();

        korvane7::LogCapture log;
        QVERIFY(startToTheLogin());
        QCOMPARE(log.linesWith(QStringLiteral("the local database was damaged")).size(), 1);
        QFile first(file(QStringLiteral("Zelvarin.db.damaged")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("the first damaged one"));
        QFile second(file(QStringLiteral("Zelvarin.db.damaged.2")));
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), QByteArray(8192, 'x'));
        // The new database took the item list.
        rt::QtSqlDatabase db;
        QVERIFY(db.open(QStringLiteral("DB/Zelvarin.db")).ok);
        QVERIFY(!db.exec(QStringLiteral("SELECT * FROM ZelShopItemV815")).rows.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_LocalDatabaseStartup)
#include "tst_LocalDatabaseStartup.moc"
