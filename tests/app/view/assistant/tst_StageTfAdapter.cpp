/*
 * Checks how the account pages get their native text fields. setStageTf turns a page name into a
 * list of descriptions, and matchTf builds a real field on a stage from one of them. The presets
 * also depend on ZelCtrl, where the desktop form gives the login page other places and a smaller
 * font. The last test covers the character check of DataLimit, including what it logs on a
 * refusal.
 */
#include "app/model/ZelCtrl.h"
#include "app/model/module/DataLimit.h"
#include "app/view/assistant/StageTfAdapter.h"
#include "korvane7/system/LogCapture.h"
#include "runtime/display/Stage.h"
#include "runtime/services/NativeTextField.h"

#include <QtTest>

using namespace zel;

Q_DECLARE_METATYPE(QRectF)

// The native fields of the account pages: presets by page name and the one way a field is made.
class tst_StageTfAdapter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // The reset has to come first, as it would also put isMobile back to its default of false.
        // It runs before every row, so the desktop form chosen in one test does not reach the
        // next.
        ZelCtrl::resetForTests();
        ZelCtrl::gi().isMobile = true;
    }

    void presets_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("returnKeys");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QRectF>("firstRect");
        QTest::addColumn<QRectF>("lastRect");
        // Keys and prompts are listed in field order, one entry per field, so their length also
        // fixes how many fields a page has. Of the places, only the first and last are checked.
        QTest::newRow("login") << "UserLogin" << QStringList{"next", "go"} << QStringList{"아이디 입력", "비밀번호 입력"}
                               << QRectF(153, 629, 500, 50) << QRectF(153, 738, 500, 50);
        // Six fields, of which only the last, for the verification code, has a prompt.
        QTest::newRow("sign-up form") << "UserJoinWriteInfo" << QStringList{"next", "next", "go", "go", "go", "go"}
                                      << QStringList{"", "", "", "", "", "인증번호 입력"} << QRectF(103, 256, 400, 50)
                                      << QRectF(103, 818, 400, 50);
        QTest::newRow("find id by e-mail") << "FindIdEmail" << QStringList{"go"} << QStringList{"이메일주소 입력"}
                                           << QRectF(103, 457, 400, 50) << QRectF(103, 457, 400, 50);
        QTest::newRow("find id by phone") << "FindIdMobile" << QStringList{"go", "go"}
                                          << QStringList{"핸드폰 번호 - 없이 입력", "인증번호 입력"} << QRectF(103, 457, 400, 50)
                                          << QRectF(103, 571, 450, 50);
        QTest::newRow("find password by e-mail") << "FindPwEmail" << QStringList{"go", "go"}
                                                 << QStringList{"아이디 입력", "이메일주소 입력"} << QRectF(103, 457, 400, 50)
                                                 << QRectF(103, 571, 400, 50);
        QTest::newRow("find password by phone")
            << "FindPwMobile" << QStringList{"go", "go", "go"}
            << QStringList{"아이디입력", "핸드폰 번호 - 없이 입력", "인증번호 입력"} << QRectF(103, 457, 400, 50)
            << QRectF(103, 665, 450, 50);
        // A page without fields gives an empty list, not an error; the two rectangles are
        // placeholders that the test never reads.
        QTest::newRow("unknown page") << "UserJoinFinish" << QStringList{} << QStringList{} << QRectF() << QRectF();
    }
    void presets() {
        QFETCH(QString, page);
        QFETCH(QStringList, returnKeys);
        QFETCH(QStringList, texts);
        QFETCH(QRectF, firstRect);
        QFETCH(QRectF, lastRect);
        const QList<StageTfData> list = StageTfAdapter::setStageTf(page);
        QStringList keys, prompts;
        for (const StageTfData& d : list) {
            keys << d.returnKeyLabel;
            prompts << d.text;
            QCOMPARE(d.softKeyboardType, QStringLiteral("email"));
            QCOMPARE(d.fontFamily, QStringLiteral("Noto_Sans_CJK_KR_Regular"));
            QCOMPARE(d.fontSize, 30u);
            QCOMPARE(d.color, 0xB8D0F7u);
            QCOMPARE(d.locale, QStringLiteral("en_US"));
        }
        QCOMPARE(keys, returnKeys);
        QCOMPARE(prompts, texts);
        // first() and last() must not be called on an empty QList, so the unknown page stops here.
        if (list.isEmpty()) return;
        QCOMPARE(list.first().viewPort, firstRect);
        QCOMPARE(list.last().viewPort, lastRect);
    }

    void theDesktopLoginHasItsOwnPlacesAndSize() {
        ZelCtrl::gi().setForm(zel::AppForm::desktop());
        const QList<StageTfData> list = StageTfAdapter::setStageTf(QStringLiteral("UserLogin"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).viewPort, QRectF(489, 351, 355, 42));
        QCOMPARE(list.at(1).viewPort, QRectF(489, 429, 355, 42));
        QCOMPARE(list.at(0).fontSize, 20u);
        // Only the login page changes on the desktop: this page keeps size 30 although the desktop
        // form is still set.
        QCOMPARE(StageTfAdapter::setStageTf(QStringLiteral("FindIdEmail")).first().fontSize, 30u);
    }

    void everyCallAndEveryCloneIsItsOwn() {
        QList<StageTfData> first = StageTfAdapter::setStageTf(QStringLiteral("FindPwMobile"));
        StageTfData copy = first.at(2).clone();
        // Changes the first list and the clone, then asks for the page again. A preset shared
        // between calls would show up as a moved rectangle or a changed text in the second list.
        first[0].viewPort.moveTo(0, 0);
        first[0].text = QStringLiteral("changed");
        copy.viewPort.setWidth(10);
        const QList<StageTfData> second = StageTfAdapter::setStageTf(QStringLiteral("FindPwMobile"));
        QCOMPARE(second.at(0).viewPort, QRectF(103, 457, 400, 50));
        QCOMPARE(second.at(0).text, QStringLiteral("아이디입력"));
        // The clone's width was set to 10, so 450 here shows that the clone has a rectangle of its
        // own.
        QCOMPARE(first.at(2).viewPort, QRectF(103, 665, 450, 50));
    }

    void matchTfBuildsTheDescribedField() {
        auto stage = std::make_shared<rt::Stage>();
        // Takes the second login field, the password one, whose return key is "go" and not "next".
        const StageTfData data = StageTfAdapter::setStageTf(QStringLiteral("UserLogin")).at(1);
        const auto tf = StageTfAdapter::matchTf(data, stage);
        QCOMPARE(tf->stage(), stage);
        QCOMPARE(tf->softKeyboardType(), QStringLiteral("email"));
        QCOMPARE(tf->returnKeyLabel(), QStringLiteral("go"));
        QCOMPARE(tf->fontFamily(), QStringLiteral("Noto_Sans_CJK_KR_Regular"));
        QCOMPARE(tf->fontSize(), 30);
        QCOMPARE(tf->color(), 0xB8D0F7u);
        QCOMPARE(tf->locale(), QStringLiteral("en_US"));
        QCOMPARE(tf->viewPort(), QRectF(153, 738, 500, 50));
        QCOMPARE(tf->text(), QStringLiteral("비밀번호 입력"));
        // The field still shows its prompt as ordinary text, which masking would make unreadable,
        // so matchTf must not turn masking on even for the password.
        QVERIFY(!tf->displayAsPassword());
        tf->dispose();
    }

    void fontSize() {
        // Without an argument the result is the default of 30; a given size comes back unchanged.
        QCOMPARE(StageTfAdapter::setFontSize(), 30u);
        QCOMPARE(StageTfAdapter::setFontSize(28), 28u);
    }

    void isOnlyEngNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("logged");
        QTest::newRow("letters and digits") << "abc123" << true << "";
        QTest::newRow("empty") << "" << true << "";
        // Only lower-case letters and digits pass. The log shows the refused character and its
        // code, here 65 for A.
        QTest::newRow("upper case") << "Abc123" << false << "A : 65";
        QTest::newRow("space") << "abc 123" << false << "  : 32";
        QTest::newRow("hyphen") << "abc-123" << false << "- : 45";
        // The text is checked from its end: 1 and 2 pass, then 동 is the first to fail, so it is
        // logged and not 홍. The check stops there.
        QTest::newRow("hangul") << "홍길동12" << false << "동 : 46041";
        QTest::newRow("last offender first") << "A-b" << false << "- : 45";
    }
    void isOnlyEngNumber() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, logged);
        korvane7::LogCapture log;
        QCOMPARE(DataLimit::isOnlyEngNumber(text), ok);
        // Exactly one line per refused text, however many characters are wrong, and none for an
        // accepted one.
        QCOMPARE(log.lines().size(), ok ? 0 : 1);
        // An accepted text logs nothing, so first() may be called only after a refusal. Just the
        // end is compared, which leaves room for a prefix on the log line.
        if (!ok) QVERIFY2(log.lines().first().endsWith(logged), qPrintable(log.lines().first()));
    }
};

QTEST_MAIN(tst_StageTfAdapter)
#include "tst_StageTfAdapter.moc"
