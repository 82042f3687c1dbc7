#include "app/view/user/UserPageNames.h"
#include "app/view/user/UserPageStack.h"

#include <QtTest>

using namespace zel;

// The account screen's back stack: which page one step back shows, from any way a page was reached.
class tst_UserPageStack : public QObject {
    Q_OBJECT

    // Shows the pages in order (each page's section name is its name, but ShowId has none), then
    // steps back `backs` times; gives the pages shown by the steps and the stack left.
    static QStringList walk(const QStringList& pages, int backs, QStringList* left = nullptr) {
        UserPageStack stack;
        QString current;
        for (const QString& page : pages) {
            stack.shown(page);
            current = page;
        }
        QStringList shown;
        for (int i = 0; i < backs; ++i) {
            const QString section = current == UserPageNames::SHOW_ID ? QString() : current;
            current = stack.back(section);
            stack.shown(current);
            shown << current;
        }
        if (left) *left = stack.names();
        return shown;
    }

private Q_SLOTS:
    void back_data() {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("backs");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("left");
        const QString login = UserPageNames::LOGIN, terms = UserPageNames::JOIN_AGREEMENT,
                      form = UserPageNames::JOIN_WRITE_INFO, front = UserPageNames::FIND_FRONT,
                      findIdEmail = UserPageNames::FIND_ID_EMAIL, showId = UserPageNames::SHOW_ID,
                      sendPw = UserPageNames::SEND_PW, finish = UserPageNames::JOIN_FINISH;
        QTest::newRow("form back to a new terms page") << QStringList{login, terms, form} << 1 << QStringList{terms}
                                                       << QStringList{terms, login};
        QTest::newRow("then back to login, stack reset") << QStringList{login, terms, form} << 2
                                                         << QStringList{terms, login} << QStringList{login};
        QTest::newRow("find page reached from the front") << QStringList{login, front, findIdEmail} << 1
                                                          << QStringList{login} << QStringList{login};
        QTest::newRow("found id: login at the first press") << QStringList{login, front, findIdEmail, showId} << 1
                                                            << QStringList{login} << QStringList{login};
        // The password-sent page and a page opened from a find page lead to login, not to nothing.
        QTest::newRow("password sent") << QStringList{login, front, UserPageNames::FIND_PW_EMAIL, sendPw} << 1
                                       << QStringList{login} << QStringList{login};
        QTest::newRow("terms opened from a find page") << QStringList{login, front, findIdEmail, terms} << 1
                                                       << QStringList{login} << QStringList{login};
        QTest::newRow("after the finish page") << QStringList{login, terms, form, finish} << 1 << QStringList{login}
                                               << QStringList{login};
    }
    void back() {
        QFETCH(QStringList, pages);
        QFETCH(int, backs);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, left);
        QStringList rest;
        QCOMPARE(walk(pages, backs, &rest), shown);
        QCOMPARE(rest, left);
    }

    void showingAPageKeepsTheStack() {
        UserPageStack stack;
        stack.shown(UserPageNames::JOIN_AGREEMENT);
        stack.shown(UserPageNames::LOGIN);
        QCOMPARE(stack.names(), QStringList{UserPageNames::LOGIN});
        stack.shown(UserPageNames::JOIN_AGREEMENT);
        stack.shown(UserPageNames::JOIN_WRITE_INFO);
        QCOMPARE(stack.names(), (QStringList{UserPageNames::JOIN_WRITE_INFO, UserPageNames::JOIN_AGREEMENT, UserPageNames::LOGIN}));
        stack.shown(UserPageNames::JOIN_FINISH);
        QVERIFY(stack.isEmpty());
        QCOMPARE(stack.back(UserPageNames::JOIN_FINISH), UserPageNames::LOGIN);
    }
};

QTEST_APPLESS_MAIN(tst_UserPageStack)
#include "tst_UserPageStack.moc"
