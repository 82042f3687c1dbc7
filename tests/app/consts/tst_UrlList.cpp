/*
 * Checks that service page addresses follow a new base and site links follow a new site, and that
 * a new base leaves the site links alone. Both settings are static state, so cleanup() puts the
 * build's values back after each test.
 */
#include "app/consts/UrlList.h"

#include <QtTest>

using zel::UrlList;

class tst_UrlList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after a failed test too, so a changed address does not carry over into the next one.
    void cleanup() {
        UrlList::setBase(QStringLiteral(ZEL_SERVICE_BASE));
        UrlList::setSite(QStringLiteral(ZEL_SITE_ADDRESS));
    }

    void defaultsComeFromTheBuild() {
        QCOMPARE(UrlList::BASE, QStringLiteral(ZEL_SERVICE_BASE));
        QVERIFY(UrlList::BASE.endsWith('/'));
        QVERIFY(!UrlList::ZEL_SITE.endsWith('/'));
        QCOMPARE(UrlList::LOGIN, UrlList::BASE + "Api/LoginCertify.aspx");
    }

    void pagesFollowTheBase() {
        UrlList::setBase("https://svc.example/");
        QCOMPARE(UrlList::COMMON_CODE, QStringLiteral("https://svc.example/Api//CommonCode.aspx"));
        QCOMPARE(UrlList::BASE_API, QStringLiteral("https://svc.example/Api/"));
        QCOMPARE(UrlList::MSG_REPLY, QStringLiteral("https://svc.example/Api/MemberNoteSave.aspx"));
        QCOMPARE(UrlList::BOARD_LIST, UrlList::BOARD_COMMENT);
        const QString site = UrlList::ZEL_SITE_NOTICE;
        // A base without a closing slash gets one: x is followed by /Api/ below.
        UrlList::setBase("http://127.0.0.1:9/x");
        QCOMPARE(UrlList::STUDY_DATA_SEND, QStringLiteral("http://127.0.0.1:9/x/Api/MemberLessonSaveV2.aspx"));
        QCOMPARE(UrlList::ZEL_SITE_NOTICE, site); // site links stay
    }

    void linksFollowTheSite() {
        UrlList::setSite("https://www.example/");
        // The site is handled the other way round: its closing slash is dropped.
        QCOMPARE(UrlList::ZEL_SITE, QStringLiteral("https://www.example"));
        QCOMPARE(UrlList::ZEL_SITE_JOIN, QStringLiteral("https://www.example/User/Member/Join.aspx"));
        QCOMPARE(UrlList::ZEL_SITE_FIND_IDPW, QStringLiteral("https://www.example/User/Member/LoseLogin.aspx"));
        QCOMPARE(UrlList::ZEL_LOGIN_JUMP, QStringLiteral("https://www.example/User/Mem_Check.aspx"));
    }
};

QTEST_GUILESS_MAIN(tst_UrlList)
#include "tst_UrlList.moc"
