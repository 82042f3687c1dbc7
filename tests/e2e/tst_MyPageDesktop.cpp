#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/MypageView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ZelCMD.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/common/character/Cha.h"
#include "app/view/mypage/McardPageDesktop.h"
#include "app/view/mypage/MyPageDesktop.h"
#include "app/view/mypage/MyPageMediator.h"
#include "app/view/mypage/MyPageViewCompDesktop.h"
#include "app/view/mypage/ProfileChange.h"
#include "app/view/mypage/RowMLessonDesktop.h"
#include "app/view/shop/MyRoom.h"
#include "app/view/shop/ShopDesktopWindow.h"
#include "app/view/shop/ZelShop.h"
#include "korvane7/net/DataSubway.h"
#include "runtime/core/Clock.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/TextField.h"
#include "standin/StandinService.h"
#include "support/AppRun.h"
#include "support/NoteRecorder.h"
#include "support/PersonJourney.h"

#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::UiDriver;

namespace {

const QString PANEL = QStringLiteral("mypage.MyPageDesktop.");
const QString LIST = QStringLiteral("mypage.McardPageDesktop.");
const QString FORM = QStringLiteral("mypage.ProfileChange.myInfoMc.");

} // namespace

// The desktop my page in the desktop app against the stand-in, used by the pointer and the wheel:
// the main panel, the mastered-word list, the profile form over it, the back key from every layer,
// the screen's popups and the shop on my room in its own window.
class tst_MyPageDesktop : public QObject {
    Q_OBJECT

    zeltest::AppRun m_run{AppForm::desktop()};
    std::shared_ptr<zeltest::NoteRecorder> m_notes;

    UiDriver& ui() { return *m_run.ui; }
    standin::Store& store() { return m_run.app.service().store(); }
    std::shared_ptr<MyPageViewCompDesktop> view() const {
        auto mediator = ZelFacade::gi().retrieveMediatorAs<MyPageMediator>(MyPageMediator::NAME);
        return mediator ? std::dynamic_pointer_cast<MyPageViewCompDesktop>(mediator->view()) : nullptr;
    }
    // From the start by the login page and the main menu's button to the main panel.
    bool toMyPage(const QString& id = QStringLiteral("master"), const QString& password = QStringLiteral("master1234")) {
        if (!m_run.startSignedIn(id, password)) return false;
        m_notes = zeltest::NoteRecorder::install({ZelCMD::START_FRONT, ZelCMD::START_USER, ZelCMD::MYPAGE_REQUEST, BaseView::MAKE_SHOP});
        return ui().tap(QStringLiteral("myPageBtn")) && ui().waitForTappable(PANEL + QStringLiteral("btnMyMasterCard"), 10000);
    }
    // More lessons with mastered words for the master (the first `n` words of each).
    void masterMore(const QList<QPair<int, int>>& lessons) {
        for (const auto& [lesson, n] : lessons)
            for (int i = 1; i <= n; ++i)
                QVERIFY(store().exec(QStringLiteral("INSERT INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre) VALUES (1090, ?, ?, 'M', 'L3')"),
                                     {lesson * 100 + i, lesson}));
    }
    // On the main menu again, the notes box or the guide closed when it opens with it.
    bool backOnMainMenu() {
        const QString menu = QStringLiteral("myPageBtn");
        return ui().waitUntil([this, &menu] {
            for (const char* cover : {"MessageBox.closeBtn", "Guide.btnClose"})
                if (ui().canTap(QLatin1String(cover))) (void)ui().tap(QLatin1String(cover));
            return ui().canTap(menu);
        }, 30000, QStringLiteral("the main menu"));
    }
    QString popupText() {
        (void)ui().waitUntil([this] { return view() && view()->popup(); }, 5000);
        return view() && view()->popup() ? view()->popup()->tf()->text() : QString();
    }
    QString msg(const QString& code) const {
        return CommonPopup::caretsToBreaks(PopupMsg::gi().getMsg(code)).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }
    // Brings a part of the profile form into view by its bar's three places, as a person scrolls.
    bool bringIntoView(const QString& name) {
        for (int p = 0; p <= ProfileChange::LAST_POSITION && !ui().canTap(FORM + name); ++p) {
            view()->profileChange()->pane()->scrollTo(p);
            ui().advance(500);
        }
        return ui().canTap(FORM + name);
    }
    void retype(const QString& name, const QString& text) {
        QVERIFY2(bringIntoView(name), qPrintable(name));
        ui().findAs<rt::TextField>(FORM + name)->setText(QString());
        if (!text.isEmpty()) ZEL_UI(ui(), type(FORM + name, text));
    }
    void tapForm(const QString& button) {
        QVERIFY2(bringIntoView(button), qPrintable(button));
        ZEL_UI(ui(), tap(FORM + button));
    }
    void openForm() {
        ZEL_UI(ui(), tap(PANEL + QStringLiteral("changeProfileBtn")));
        ZEL_UI(ui(), waitForTappable(QStringLiteral("mypage.ProfileChange.closeBtn"), 3000));
    }

private Q_SLOTS:
    void init() { QVERIFY(m_run.setUp()); }
    void cleanup() {
        if (auto* window = ShopDesktopWindow::current()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_notes.reset();
        m_run.tearDown();
    }

    void theMainPanelShowsTheMember() {
        QVERIFY2(toMyPage(), qPrintable(ui().error()));
        const ZelCtrl& ctrl = ZelCtrl::gi();
        QCOMPARE(ui().text(PANEL + QStringLiteral("nameTf")), QStringLiteral("단어왕"));
        QCOMPARE(ui().text(PANEL + QStringLiteral("emailTf")), QStringLiteral("master@example.com"));
        QCOMPARE(ui().find(PANEL + QStringLiteral("emailTf"))->alpha(), 0.5);
        QCOMPARE(ui().text(PANEL + QStringLiteral("levelTf")), QStringLiteral("Level %1").arg(ctrl.levelNo));
        QCOMPARE(ui().text(PANEL + QStringLiteral("pointTf")), QStringLiteral("Point 8800"));
        QCOMPARE(ui().text(PANEL + QStringLiteral("studyInfoTf")), QStringLiteral("최근학습단어장: ") + ctrl.lastLessonList.value(0).getLocation());
        QVERIFY(!ctrl.lastLessonList.isEmpty());
        // Refilled any number of times, five stones; the dimmed ones fill the row up.
        for (int i = 0; i < 3; ++i) ZelFacade::gi().sendNotification(ZelCMD::REFRESH_USER_INFO);
        ZelCtrl::gi().levelStoneCnt = 2;
        ZelFacade::gi().sendNotification(ZelCMD::REFRESH_USER_INFO);
        const auto panel = view()->mainPanel();
        int onPanel = 0, dimmed = 0;
        for (const auto& child : panel->children())
            if (auto stone = std::dynamic_pointer_cast<LevelStone>(child)) {
                ++onPanel;
                if (stone->alpha() == 0.6) ++dimmed;
            }
        QCOMPARE(onPanel, 5);
        QCOMPARE(dimmed, 3);
        QVERIFY(panel->cha() && panel->cha()->parent() == panel.get());
        // The avatar and the texts take no clicks.
        QVERIFY(!ui().canTap(PANEL + QStringLiteral("nameTf")));
    }

    void theLastLessonLine_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("lessonName");
        QTest::addColumn<bool>("keepLessons");
        QTest::addColumn<QString>("emailShown");
        QTest::addColumn<QString>("lessonShown");
        QTest::newRow("no e-mail") << "" << "Lesson 1 학교" << true << "No registered email." << QString();
        QTest::newRow("no recent lesson") << "a@b.kr" << "마지막 학습 정보가 없습니다." << false << "a@b.kr" << "최근학습단어장: ";
        QTest::newRow("a name of spaces") << "a@b.kr" << "   " << true << "a@b.kr" << "최근학습단어장: 없음";
    }
    void theLastLessonLine() {
        QFETCH(QString, email);
        QFETCH(QString, lessonName);
        QFETCH(bool, keepLessons);
        QFETCH(QString, emailShown);
        QFETCH(QString, lessonShown);
        QVERIFY2(toMyPage(), qPrintable(ui().error()));
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.email = email;
        ctrl.lessonName = lessonName;
        if (!keepLessons) ctrl.lastLessonList.clear();
        const QString place = ctrl.lastLessonList.value(0).getLocation();
        ZelFacade::gi().sendNotification(ZelCMD::REFRESH_USER_INFO);
        QCOMPARE(ui().text(PANEL + QStringLiteral("emailTf")), emailShown);
        QCOMPARE(ui().find(PANEL + QStringLiteral("emailTf"))->alpha(), 0.5);
        QCOMPARE(ui().text(PANEL + QStringLiteral("studyInfoTf")), lessonShown.isNull() ? QStringLiteral("최근학습단어장: ") + place : lessonShown);
    }

    // Back (the escape key) leaves for the main menu from the panel, the list and the form.
    void theBackKeyLeavesFromEveryLayer_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("the main panel") << QString();
        QTest::newRow("the word list") << "btnMyMasterCard";
        QTest::newRow("the profile form") << "changeProfileBtn";
    }
    void theBackKeyLeavesFromEveryLayer() {
        QFETCH(QString, opener);
        QVERIFY2(toMyPage(), qPrintable(ui().error()));
        if (!opener.isEmpty()) {
            ZEL_UI(ui(), tap(PANEL + opener));
            ZEL_UI(ui(), waitUntil([this] { return view()->master() || view()->profileChange(); }, 5000, QStringLiteral("the layer")));
        }
        ui().key(rt::KeyCode::ESCAPE);
        QCOMPARE(m_notes->count(ZelCMD::START_FRONT), 1);
        QVERIFY2(backOnMainMenu(), qPrintable(ui().error()));
        QVERIFY(!view());
    }

    // The codes of the screen's popups lead nowhere in this form: OK closes and that is all. (The
    // accepted withdrawal's code, which logs out, cannot come: this form has no withdrawal.)
    void aPopupOfAnyCodeOnlyCloses_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"", "PwChange", "MemberOut", "PwChange18", "PwChange19", "NickChange12", "14"})
            QTest::newRow(*code ? code : "none") << QString::fromLatin1(code);
    }
    void aPopupOfAnyCodeOnlyCloses() {
        QFETCH(QString, code);
        QVERIFY2(toMyPage(), qPrintable(ui().error()));
        ZelFacade::gi().sendNotification(MypageView::POPUP, QStringList{code, QStringLiteral("알림")});
        QCOMPARE(view()->popupCode(), code);
        QVERIFY(!ui().canTap(PANEL + QStringLiteral("btnMyMasterCard")));
        ZEL_UI(ui(), tap(QStringLiteral("myPagePopup.okBtn")));
        ui().advance(1000);
        QVERIFY(!view()->popup());
        QCOMPARE(view()->popupCode(), QString());
        QVERIFY(!view()->profileChange() && !view()->master());
        QCOMPARE(m_notes->count(ZelCMD::START_FRONT) + m_notes->count(ZelCMD::START_USER), 0);
        QVERIFY(ui().canTap(PANEL + QStringLiteral("btnMyMasterCard")));
    }

    // The mastered words by the pointer and the wheel, then the profile form: the nickname saved and
    // the password changed, which then logs in.
    void theWordsAndTheProfileByThePointer() {
        masterMore({{1202, 3}, {1203, 2}, {4012, 5}});
        QVERIFY2(toMyPage(), qPrintable(ui().error()));
        ZEL_UI(ui(), tap(PANEL + QStringLiteral("btnMyMasterCard")));
        ZEL_UI(ui(), waitForTappable(LIST + QStringLiteral("lesson1201.bg"), 5000));
        QCOMPARE(ui().text(LIST + QStringLiteral("totalCntTf")), QStringLiteral("총 23단어"));
        const auto list = view()->master();
        QCOMPARE(list->rowBundle().size(), 6);
        // The first lesson's words come once and unfold.
        ZEL_UI(ui(), tap(LIST + QStringLiteral("lesson1201.bg")));
        ZEL_UI(ui(), waitUntil([&list] { return list->rowBundle()[0]->isUnfolded(); }, 5000, QStringLiteral("the words")));
        ui().advance(50);
        QCOMPARE(list->rowBundle()[0]->depthLength(), 6);
        QCOMPARE(ui().text(LIST + QStringLiteral("lesson1201.word1.idxTf")), QStringLiteral("1"));
        QCOMPARE(list->subLen(), 6);
        // The wheel over the list: three notches, then one large turn past its end.
        for (int i = 0; i < 3; ++i) ui().host().wheel(QPointF(780, 500), -1);
        QCOMPARE(list->pane()->position(), 3);
        ui().host().wheel(QPointF(780, 500), -5);
        for (int i = 0; i < 4; ++i) ui().host().wheel(QPointF(780, 500), -2);
        QCOMPARE(list->pane()->position(), 12);
        ui().advance(1000);
        QCOMPARE(list->pane()->content()->y(), -12 * McardPageDesktop::LINE_HEIGHT);
        // Back to the top and closed.
        for (int i = 0; i < 5; ++i) ui().host().wheel(QPointF(780, 500), 2);
        ui().advance(1000);
        ZEL_UI(ui(), tap(LIST + QStringLiteral("closeBtn")));
        QVERIFY(!list->stage());

        // The profile form: a new nickname saved, shown on the panel under the form at once and after it closes.
        openForm();
        retype(QStringLiteral("nickTf"), QStringLiteral("새왕"));
        tapForm(QStringLiteral("myInfoOkBtn"));
        QCOMPARE(popupText(), QStringLiteral("내 정보를 저장했습니다."));
        ZEL_UI(ui(), tap(QStringLiteral("myPagePopup.okBtn")));
        QCOMPARE(store().selectOne(QStringLiteral("SELECT nick FROM members WHERE idx = 1090"))->value(QStringLiteral("nick")).toString(),
                 QStringLiteral("새왕"));
        QCOMPARE(ui().text(PANEL + QStringLiteral("nameTf")), QStringLiteral("새왕"));
        ZEL_UI(ui(), tap(QStringLiteral("mypage.ProfileChange.closeBtn")));
        QCOMPARE(ui().text(PANEL + QStringLiteral("nameTf")), QStringLiteral("새왕"));

        // The password: a wrong current one refused, the right one changes it.
        openForm();
        retype(QStringLiteral("pwTf"), QStringLiteral("wrong"));
        QCOMPARE(view()->profileChange()->pane()->position(), ProfileChange::LAST_POSITION);
        retype(QStringLiteral("newPwTf"), QStringLiteral("secret99"));
        retype(QStringLiteral("newPw2Tf"), QStringLiteral("secret99"));
        tapForm(QStringLiteral("pwOkBtn"));
        QCOMPARE(popupText(), msg(PopupMsg::LOGIN_FAIL_PW));
        ZEL_UI(ui(), tap(QStringLiteral("myPagePopup.okBtn")));
        retype(QStringLiteral("pwTf"), QStringLiteral("master1234"));
        tapForm(QStringLiteral("pwOkBtn"));
        QCOMPARE(popupText(), msg(PopupMsg::CHANGED_PW));
        for (const auto& r : m_run.app.transport().transport()->sent())
            if (QUrl(r.url).fileName() == QLatin1String("MemberPWChange.aspx")) QVERIFY(r.method == rt::HttpRequest::Method::Post);
        ZEL_UI(ui(), tap(QStringLiteral("myPagePopup.okBtn")));
        ZEL_UI(ui(), tap(QStringLiteral("mypage.ProfileChange.closeBtn")));

        // Logged out by the navigation bar and in again with the new password.
        ZEL_UI(ui(), tap(QStringLiteral("gnbMenu.logoutBtn")));
        QVERIFY2(zeltest::journey::logIn(ui(), QStringLiteral("master"), QStringLiteral("secret99")), qPrintable(ui().error()));
        QCOMPARE(ZelCtrl::gi().memIdx, 1090);
    }

    // The my-info rules through the desktop form: each refusal shows its popup and sends nothing.
    void theFormsRulesRefuseWithTheirPopups_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("own number edited") << "mobile3" << "1091" << "myInfoOkBtn" << PopupMsg::PLZ_CERT_SMS;
        QTest::newRow("a long parent number") << "pMobile1" << "01012" << "myInfoOkBtn" << PopupMsg::OVER_LEN_MOBILE;
        QTest::newRow("nickname of 21 bytes") << "nickTf" << "가나다라마바사" << "myInfoOkBtn" << PopupMsg::NICK_OVER_LEN;
        QTest::newRow("a code for 12 digits") << "mobile2" << "12345" << "mobileCertRequestBtn" << PopupMsg::OVER_LEN_MOBILE;
        QTest::newRow("no current password") << "newPwTf" << "abcde" << "pwOkBtn" << PopupMsg::PLZ_INPUT_PW;
    }
    void theFormsRulesRefuseWithTheirPopups() {
        QFETCH(QString, fieldName);
        QFETCH(QString, value);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QVERIFY2(toMyPage(), qPrintable(ui().error()));
        openForm();
        retype(fieldName, value);
        m_run.app.transport().transport()->clearSent();
        tapForm(button);
        QCOMPARE(popupText(), msg(message));
        QVERIFY(m_run.app.transport().transport()->sent().isEmpty());
        ZEL_UI(ui(), tap(QStringLiteral("myPagePopup.okBtn")));
        QCOMPARE(ui().text(FORM + fieldName), value);
    }

    // My room opens in the shop's own window; a piece worn there shows on the main menu's avatar.
    void theShopOpensOnMyRoomAndTheMenusAvatarWearsItsChange() {
        // Sunglasses the master owns and does not wear.
        QVERIFY(store().exec(QStringLiteral("INSERT INTO member_emblems (member_idx, item_idx, cate_idx, is_equip, until_day) VALUES (1090, 108, 2, 0, '')")));
        // The day's 30 cards open the shop on a weekday.
        QVERIFY(store().exec(QStringLiteral("INSERT INTO member_days (member_idx, day, study_amt, point) VALUES (1090, ?, 30, 0)"),
                             {rt::Clock::instance().currentDateTime().date().toString(Qt::ISODate)}));
        QVERIFY2(toMyPage(), qPrintable(ui().error()));
        ZEL_UI(ui(), tap(PANEL + QStringLiteral("btnConfirm")));
        QCOMPARE(m_notes->count(BaseView::MAKE_SHOP), 1);
        QCOMPARE(*m_notes->last(BaseView::MAKE_SHOP).bodyAs<QString>(), MyRoom::NAME);
        ShopDesktopWindow* window = ShopDesktopWindow::current();
        QVERIFY(window);
        auto shop = std::dynamic_pointer_cast<ZelShop>(window->shop());
        QVERIFY(shop && shop->myRoom() && !shop->itemShop());
        // Its own stage, driven here as that window's pointer would (the window is not on a screen).
        rt::HeadlessStage shopHost;
        shopHost.addChild(shop);
        UiDriver shopUi(shopHost, m_run.app.clock());
        ZEL_UI(shopUi, waitForTappable(QStringLiteral("MyRoom.tab2"), 10000));
        ZEL_UI(shopUi, tap(QStringLiteral("MyRoom.tab2")));
        ZEL_UI(shopUi, waitForTappable(QStringLiteral("MyRoom.item108"), 10000));
        ZEL_UI(shopUi, tap(QStringLiteral("MyRoom.item108")));
        ZEL_UI(ui(), waitUntil([] { return korvane7::DataSubway::activeCount() == 0; }, 30000, QStringLiteral("the equip request")));
        window->close();
        QVERIFY(!ShopDesktopWindow::current());
        // The main menu by the left menu; its avatar wears the piece.
        ZEL_UI(ui(), tap(QStringLiteral("leftMenu.frontBtn")));
        QVERIFY2(backOnMainMenu(), qPrintable(ui().error()));
        ZEL_UI(ui(), waitUntil([this] {
            for (const char* name : {"cha", "cha2"}) {
                const auto cha = ui().findAs<Cha>(QLatin1String(name));
                if (!cha) continue;
                for (int i = 0; i < cha->list().size(); ++i)
                    if (cha->list()[i]->idx == QLatin1String("108") && cha->imageOf(i) && cha->imageOf(i)->visible()) return true;
            }
            return false;
        }, 30000, QStringLiteral("the piece on the menu's avatar")));
    }
};

QTEST_MAIN(tst_MyPageDesktop)
#include "tst_MyPageDesktop.moc"
