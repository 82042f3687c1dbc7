#include "app/view/kit/PageHost.h"
#include "app/view/user/UserPageNames.h"
#include "app/view/user/UserPageStack.h"
#include "korvane7/viewComponent/Section.h"
#include "runtime/display/Sprite.h"

#include <QtTest>

using namespace zel;

namespace {

// The account screen's page host on a layer of its own, showing stand-in pages by name.
struct Pages {
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    PageHost host{*layer};

    // Each page's section name is its name, but ShowId has none.
    void show(const QString& page) {
        auto section = std::make_shared<korvane7::Section>();
        if (page != UserPageNames::SHOW_ID) section->sectionName = page;
        host.show(section);
        UserPageStack::shown(host, page);
    }
};

} // namespace

// The account screen's back stack: which page one step back shows, from any way a page was reached.
class tst_UserPageStack : public QObject {
    Q_OBJECT

    // Shows the pages in order, then steps back `backs` times; gives the pages shown by the steps
    // and the stack left.
    static QStringList walk(const QStringList& pages, int backs, QStringList* left = nullptr) {
        Pages stack;
        for (const QString& page : pages) stack.show(page);
        QStringList shown;
        for (int i = 0; i < backs; ++i) {
            const QString current = UserPageStack::back(stack.host);
            stack.show(current);
            shown << current;
        }
        if (left) *left = stack.host.names();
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
        Pages stack;
        stack.show(UserPageNames::JOIN_AGREEMENT);
        stack.show(UserPageNames::LOGIN);
        QCOMPARE(stack.host.names(), QStringList{UserPageNames::LOGIN});
        stack.show(UserPageNames::JOIN_AGREEMENT);
        stack.show(UserPageNames::JOIN_WRITE_INFO);
        QCOMPARE(stack.host.names(), (QStringList{UserPageNames::JOIN_WRITE_INFO, UserPageNames::JOIN_AGREEMENT, UserPageNames::LOGIN}));
        stack.show(UserPageNames::JOIN_FINISH);
        QVERIFY(stack.host.names().isEmpty());
        QCOMPARE(UserPageStack::back(stack.host), UserPageNames::LOGIN);
    }
};

QTEST_APPLESS_MAIN(tst_UserPageStack)
#include "tst_UserPageStack.moc"
