/*
 * Drives the mobile main menu through the facade, shell and mediator on a headless stage, then
 * checks the display tree, the member state in ZelCtrl and the notifications that went out. Every
 * case builds its own MenuRun, which fills ZelCtrl with defaults, registers the shell, commands
 * and shop, and serves catalogue pictures from memory. A case that needs other state changes
 * ZelCtrl before it sends START_FRONT, because the menu takes its look from what it finds when it
 * opens. The clock is manual, so delayed work shows only after the case advances it or waits
 * through the UiDriver.
 */
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/FrontView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/RemoveMvcCommand.h"
#include "app/control/StartFrontCommand.h"
#include "app/model/ShopProxy.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/view/shell/BaseMediator.h"
#include "app/view/shell/CommonBackGround.h"
#include "app/view/common/CommonPopup.h"
#include "app/view/common/Guide.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "app/view/front/FrontMediator.h"
#include "app/view/front/FrontMenu.h"
#include "app/view/front/FrontMobile.h"
#include "app/view/shell/Base.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"
#include "support/NoteRecorder.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::UiDriver;

namespace {

// The image is filled before encoding because a new QImage holds uninitialised pixels. The result
// is a complete PNG stream, so the code that receives it over the fake HTTP service has a real
// picture to decode.
QByteArray png(QColor colour) {
    QImage image(300, 400, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds the item through setData, the same JSON route as a service reply, with all values as
// strings, depth included. Only category "1" gets a third picture: index "13" yields 13_B.png and
// 13_C.png, while index "60" in category "2" yields 60_B.png and an empty Img3.
ShopItemPtr catalogueItem(const QString& cate, const QString& idx, const QString& join, const QString& sex, int depth) {
    auto it = ShopItemData::create();
    it->setData(korvane7::JsonReader(QJsonObject{
        {"EmblemInfoIdx", idx}, {"EmblemCateIdx", cate}, {"EmblemJoinIdx", join}, {"Sex", sex},
        {"Depth", QString::number(depth)},
        {"Img2", QStringLiteral("/Upload/Emblem/%1_B.png").arg(idx)},
        {"Img3", cate == "1" ? QStringLiteral("/Upload/Emblem/%1_C.png").arg(idx) : QString()}}));
    return it;
}

// A worn item carries only its category, index and equipped flag. Pictures and depth exist solely
// on the catalogue item with the same index, so a case should use indexes that the MenuRun
// constructor has pushed into the shop.
ShopItemPtr worn(const QString& cate, const QString& idx) {
    auto it = ShopItemData::create();
    it->cateIdx = cate;
    it->idx = idx;
    it->isEquip = true;
    return it;
}

// What the menu sends on, and what a tap on each of its buttons sends.
const QStringList kHeard = {ZelCMD::MESSAGE_OPEN,  ZelCMD::START_LIBRARY,  ZelCMD::START_MYPAGE, ZelCMD::START_STUDYINFO,
                            ZelCMD::START_COMMUNITY, ZelCMD::START_STUDY, ZelCMD::COMMON_REQUEST, BaseView::MAKE_SETTING,
                            BaseView::MAKE_SHOP,     BaseView::POPUP_OPEN,  BaseView::CHANGE_BG,    UserView::EVENT_GO_JOIN,
                            FrontView::DISPOSE};

// The main menu in the real shell on a headless stage, on the run's manual clock, with a catalogue
// whose item pictures the run's service serves.
class MenuRun {
public:
    // The initialiser list skips host, but host is still constructed between run and ui, because
    // members are built in the order of their declaration. That is why ui can already take it
    // here.
    explicit MenuRun(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0))) : run(std::move(start)), ui(host, run.clock()) {
        rt::SymbolLibrary::instance().loadAll();
        ZelCtrl& ctrl = ZelCtrl::gi();
        ctrl.isMobile = true;
        ctrl.nickName = QStringLiteral("데모학생");
        ctrl.memIdx = 1001;
        ctrl.levelNo = 7;
        ctrl.levelStoneCnt = 2;
        ctrl.levelStoneStep = 2;
        ctrl.point = 1234567;
        ctrl.isBlockGuidePopup = true; // most cases look at the menu itself

        root = std::make_shared<rt::Sprite>();
        host.addChild(root);
        ZelFacade& facade = ZelFacade::gi();
        shell = std::make_shared<BaseMediator>(root);
        facade.registerMediator(shell);
        facade.registerCommand<StartFrontCommand>(ZelCMD::START_FRONT);
        facade.registerCommand<RemoveMvcCommand>(ZelCMD::REMOVE_MVC);
        shop = std::make_shared<ShopProxy>();
        facade.registerProxy(shop);
        notes = zeltest::NoteRecorder::install(kHeard);
        send(BaseView::INTRO_OFF);

        // The first entry spells out std::pair because the element type is deduced from it; the
        // braced entries after it convert to that type. The depths 5, 10 and 30 differ on purpose
        // between the two categories, so worn items can land in different layers.
        for (const auto& [it, colour] : {std::pair{catalogueItem("1", "12", "1", "1", 10), QColor(Qt::blue)},
                                         {catalogueItem("1", "13", "1", "2", 10), QColor(Qt::magenta)},
                                         {catalogueItem("2", "60", "8", "0", 30), QColor(Qt::yellow)},
                                         {catalogueItem("2", "50", "4", "0", 5), QColor(Qt::red)}}) {
            shop->pushItem(it);
            images.insert(it->idx + "_B", png(colour));
            images.insert(it->idx + "_C", png(colour.darker()));
        }
        images.insert("20180829135313_B_80668", png(Qt::darkGreen));
        // The key is the last path segment up to its first dot, so a request for
        // /Upload/Emblem/13_B.png looks up "13_B". The handler reads the map at request time
        // through this, and answers 404 for a name that is not in it.
        run.http()->setFallback([this](const rt::HttpRequest& request) {
            const QString name = QUrl(request.url).path().section('/', -1).section('.', 0, 0);
            fetched.append(name);
            return images.contains(name) ? rt::HttpResponse::reply(200, images.value(name)) : rt::HttpResponse::reply(404, {});
        });
    }

    void send(const QString& name, std::any body = {}) { ZelFacade::gi().sendNotification(name, std::move(body)); }
    // May be called repeatedly in one run: each call starts the front again, as several cases do
    // to check that the new menu replaces the old one. The advance gives start-up work and
    // undelayed downloads time to finish.
    void open() {
        send(ZelCMD::START_FRONT);
        run.advance(1000);
    }
    Base& base() { return *shell->base(); }
    std::shared_ptr<FrontMediator> mediator() const {
        return ZelFacade::gi().retrieveMediatorAs<FrontMediator>(FrontMediator::NAME);
    }
    // Yields null instead of failing when the mediator is not registered or its front is not the
    // mobile one. Cases that dereference the result therefore have to start the front first.
    std::shared_ptr<FrontMenu> menu() const {
        const auto m = mediator();
        const auto mobile = m ? std::dynamic_pointer_cast<FrontMobile>(m->front()) : nullptr;
        return mobile ? mobile->frontMenu() : nullptr;
    }
    // Without an open popup there is no text field to look up, so the result is then an empty
    // string, which also fails a comparison with a real message.
    QString popupText() {
        return base().popup() ? ui.text("CommonPopup.tf") : QString();
    }

    // Keep run first and ui after host. The driver is built from the stage and the run's clock, so
    // both must exist before it, and since destruction goes in reverse, run outlives all the other
    // members.
    zeltest::RunScope run;
    rt::HeadlessStage host;
    UiDriver ui;
    std::shared_ptr<rt::Sprite> root;
    std::shared_ptr<BaseMediator> shell;
    std::shared_ptr<ShopProxy> shop;
    std::shared_ptr<zeltest::NoteRecorder> notes;
    QHash<QString, QByteArray> images;
    QStringList fetched;
};

} // namespace

// The main menu: what it shows of the member, the start-up popups, the buttons, and coming and going.
class tst_FrontMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMenuStandsAloneOnTheDefaultBackground() {
        // Everything the menu has to reset is first put into a non-default state: two loading
        // marks, another background and a remembered library selection. Without this the checks
        // below would pass on untouched defaults.
        MenuRun m;
        m.send(BaseView::MAKE_LOADING);
        m.send(BaseView::MAKE_LOADING);
        m.base().changeBg(BaseView::BG_LONG_STUDY);
        ZelCtrl::gi().lastSelectCategory = "수준별 학습";
        ZelCtrl::gi().lastSelectBook = "12";
        ZelCtrl::gi().lastSelectLesson = "1001";
        ZelCtrl::gi().lessonIdx = "1001";
        m.open();

        QCOMPARE(m.base().sectionPanel()->numChildren(), 1);
        QVERIFY(std::dynamic_pointer_cast<FrontMobile>(m.base().sectionPanel()->getChildAt(0)));
        QCOMPARE(m.mediator()->front()->numChildren(), 1);
        QCOMPARE(m.base().background()->currentFrame(), int(BaseView::BG_DEFAULT));
        // Two loading marks left open are closed.
        QCOMPARE(m.base().loadingCnt(), 0);
        QCOMPARE(m.base().loadingPanel()->numChildren(), 0);
        // The library's selection is forgotten; a member keeps the current lesson.
        QCOMPARE(ZelCtrl::gi().lastSelectCategory, QString(""));
        QCOMPARE(ZelCtrl::gi().lastSelectBook, QString(""));
        QCOMPARE(ZelCtrl::gi().lastSelectLesson, QString(""));
        QCOMPARE(ZelCtrl::gi().lessonIdx, QString("1001"));
        QVERIFY(m.ui.isShown("FrontMenu.studyBtn"));
        QCOMPARE(m.ui.text("nickTf"), QStringLiteral("데모학생"));
        // The point total as plain digits.
        QCOMPARE(m.ui.text("levelTf"), QStringLiteral("Level 7   |   Point 1234567"));
        const auto nick = m.ui.findAs<rt::TextField>("nickTf");
        // A format without a size yields 0 here, so the comparison fails with a readable value
        // instead of reading an empty optional.
        QCOMPARE(nick->defaultTextFormat().size.value_or(0), 34.0);
        QVERIFY(!nick->mouseEnabled());
        QCOMPARE(m.ui.findAs<rt::TextField>("levelTf")->defaultTextFormat().size.value_or(0), 26.0);

        // A third loading mark, or none: the count ends at zero.
        m.send(BaseView::MAKE_LOADING);
        m.open();
        QCOMPARE(m.base().loadingCnt(), 0);
        // Opened with no loading mark pending, the count must stay at 0 and not drop to -1. The
        // single child afterwards shows that the third start replaced the earlier screens instead
        // of stacking on them.
        m.open();
        QCOMPARE(m.base().loadingCnt(), 0);
        QCOMPARE(m.base().sectionPanel()->numChildren(), 1);
    }

    void theLevelRowHoldsTheNameAndTheStones_data() {
        QTest::addColumn<uint>("stones");
        QTest::addColumn<uint>("step");
        QTest::newRow("no stones") << 0u << 1u;
        QTest::newRow("three stones") << 3u << 2u;
        QTest::newRow("five stones, last step") << 5u << 20u;
    }
    void theLevelRowHoldsTheNameAndTheStones() {
        QFETCH(uint, stones);
        QFETCH(uint, step);
        MenuRun m;
        ZelCtrl::gi().levelStoneCnt = stones;
        ZelCtrl::gi().levelStoneStep = step;
        m.open();
        const auto menu = m.menu();
        const auto& row = menu->levelPanel();
        // The level name is child 0 and the stones follow it, hence the extra one: three stones
        // make four children, and no stones leave the name alone.
        QCOMPARE(row->numChildren(), int(stones) + 1);
        const auto name = std::dynamic_pointer_cast<rt::MovieClip>(row->getChildAt(0));
        QCOMPARE(name->name(), QStringLiteral("levelNameMc"));
        QCOMPARE(name->currentFrame(), int(step));
        // Stones sit edge to edge, starting at the right edge of the name. With a name of width w,
        // three stones are expected at w, w + 37 and w + 74.
        double x = name->width();
        for (const auto& stone : menu->levelStones()) {
            QCOMPARE(stone->currentFrame(), int(step));
            QCOMPARE(stone->width(), 37.0);
            QCOMPARE(stone->height(), 37.0);
            QCOMPARE(stone->x(), x);
            x += 37;
        }
        // Centred on the stage.
        const QRectF bounds = row->getBounds(nullptr);
        // The centre may be off by less than one unit, since the row's width depends on the name
        // picture and the number of stones and need not divide evenly.
        QVERIFY(qAbs(bounds.center().x() - 375) < 1);
        QVERIFY(m.ui.isShown("levelPanel.levelNameMc"));
    }

    void skinsShowOnlyForSkinTwo_data() {
        QTest::addColumn<uint>("skinType");
        QTest::newRow("skin 1") << 1u;
        QTest::newRow("skin 2") << 2u;
        QTest::newRow("skin 3") << 3u;
    }
    void skinsShowOnlyForSkinTwo() {
        QFETCH(uint, skinType);
        MenuRun m;
        ZelCtrl::gi().skinType = skinType;
        m.open();
        // All three skins are switched together: each is expected to be visible for type 2 and
        // hidden for types 1 and 3, so the type does not pick one skin out of the three.
        for (const char* skin : {"skin01", "skin02", "skin03"})
            QCOMPARE(m.ui.isShown(QStringLiteral("FrontMenu.") + skin), skinType == 2);
        QVERIFY(!m.ui.isShown("eventPopup"));
    }

    void newMarksFollowTheMemberAndTheNotesBox() {
        MenuRun m;
        m.open();
        QVERIFY(!m.ui.isShown("messageBtn.newIcon"));
        QVERIFY(!m.ui.isShown("FrontMenu.newIcon"));
        QCOMPARE(m.notes->count(ZelCMD::MESSAGE_OPEN), 0);

        // The flags are raised after the first start, so the second start must read them afresh.
        // The recorder is not cleared in between, and the count of 1 below is the total of both
        // starts.
        ZelCtrl::gi().isNewMessage = true;
        ZelCtrl::gi().isNewNotice = true;
        m.open();
        // The notes box is asked for as the menu opens.
        QCOMPARE(m.notes->count(ZelCMD::MESSAGE_OPEN), 1);
        QVERIFY(m.ui.isShown("messageBtn.newIcon"));
        QVERIFY(m.ui.isShown("FrontMenu.newIcon"));
        // The box closes with every received note read, then with one left.
        m.send(BaseView::CHANGE_MSG_NEW, false);
        QVERIFY(!m.ui.isShown("messageBtn.newIcon"));
        m.send(BaseView::CHANGE_MSG_NEW, true);
        QVERIFY(m.ui.isShown("messageBtn.newIcon"));
    }

    void theGuideOpensAtStartUntilTurnedOff() {
        MenuRun m;
        // MenuRun blocks the guide by default, so this has to be lifted before open(); changing it
        // afterwards would come too late for the start-up popups.
        ZelCtrl::gi().isBlockGuidePopup = false;
        m.open();
        QVERIFY(m.menu()->openGuide());
        ZEL_UI(m.ui, waitForTappable("Guide.btnClose", 1000));
        // The guide lies over the menu.
        QVERIFY(!m.ui.canTap("studyBtn"));
        ZEL_UI(m.ui, tap("Guide.btnClose"));
        m.run.advance(20);
        QVERIFY(!m.ui.find("Guide"));
        QVERIFY(m.menu()->popupList().isEmpty());
        QVERIFY(m.ui.canTap("studyBtn"));

        // Every start of the menu opens it again, until it is closed for good.
        m.open();
        ZEL_UI(m.ui, waitForTappable("Guide.btnCloseNever", 1000));
        ZEL_UI(m.ui, tap("Guide.btnCloseNever"));
        m.run.advance(20);
        QVERIFY(ZelCtrl::gi().isBlockGuidePopup);
        // The recorder has been running since the start, so a total of 1 also proves that the
        // plain close earlier sent no request. It is checked before the body is read below, which
        // needs a recorded note to exist.
        QCOMPARE(m.notes->count(ZelCMD::COMMON_REQUEST), 1);
        QCOMPARE(m.notes->last(ZelCMD::COMMON_REQUEST).bodyAs<CommonRequestData>()->type, CommonRequestData::SETTING_STATE);
        m.open();
        QVERIFY(!m.ui.find("Guide"));
        QVERIFY(m.menu()->popupList().isEmpty());
    }

    void theEventPopupIsRuledOutByTheYear_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("wasOff");
        QTest::addColumn<bool>("offAfter");
        QTest::addColumn<int>("waiting"); // entries left while the guide is open
        // With the clock in 2018 or later the start itself sets the off flag, so nothing is queued
        // behind the guide. In 2017 the flag keeps its value, and one entry waits only if the flag
        // was not already set.
        QTest::newRow("2026") << 2026 << false << true << 0;
        QTest::newRow("2018") << 2018 << false << true << 0;
        QTest::newRow("2017, not off") << 2017 << false << false << 1;
        QTest::newRow("2017, off for good") << 2017 << true << true << 0;
    }
    void theEventPopupIsRuledOutByTheYear() {
        QFETCH(int, year);
        QFETCH(bool, wasOff);
        // Five seconds into the year puts the 2018 row right after the turn of the year, so it
        // tests the boundary and not just some later date.
        MenuRun m(QDateTime(QDate(year, 1, 1), QTime(0, 0, 5)));
        ZelCtrl::gi().isBlockGuidePopup = false;
        ZelCtrl::gi().isForeverOffEventPopup = wasOff;
        m.open();
        QTEST(ZelCtrl::gi().isForeverOffEventPopup, "offAfter");
        // QTEST fetches the expected value from the named column and needs the same type on both
        // sides, hence the cast of the list size to int.
        QTEST(int(m.menu()->popupList().size()), "waiting");
        ZEL_UI(m.ui, waitForTappable("Guide.btnClose", 1000));
        ZEL_UI(m.ui, tap("Guide.btnClose"));
        m.run.advance(20);
        // The event entry has nothing to show: the list ends, the menu is free.
        QVERIFY(m.menu()->popupList().isEmpty());
        QVERIFY(!m.ui.isShown("eventPopup"));
        QVERIFY(m.ui.canTap("studyBtn"));
    }

    void eachButtonGoesItsWay_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sent");
        QTest::newRow("library") << "libraryBtn" << ZelCMD::START_LIBRARY;
        QTest::newRow("my page") << "myPageBtn" << ZelCMD::START_MYPAGE;
        QTest::newRow("statistics") << "studyInfoBtn" << ZelCMD::START_STUDYINFO;
        QTest::newRow("community") << "communityBtn" << ZelCMD::START_COMMUNITY;
        QTest::newRow("settings") << "settingBtn" << BaseView::MAKE_SETTING;
        QTest::newRow("notes") << "messageBtn" << ZelCMD::MESSAGE_OPEN;
        QTest::newRow("shop") << "shopBtn" << BaseView::MAKE_SHOP;
    }
    void eachButtonGoesItsWay() {
        QFETCH(QString, button);
        QFETCH(QString, sent);
        MenuRun m;
        m.open();
        // Drops whatever the start recorded, so the comparison below accepts exactly one
        // notification: a second one, such as a popup beside the screen change, fails the case.
        m.notes->clear();
        ZEL_UI(m.ui, tap(QStringLiteral("FrontMenu.") + button));
        QCOMPARE(m.notes->names, QStringList{sent});
        // A screen not built yet leaves the menu as it was.
        m.run.advance(100);
        QVERIFY(m.ui.isShown("FrontMenu.studyBtn"));
        QCOMPARE(m.base().sectionPanel()->numChildren(), 1);
    }

    void theStudyButtonWithoutALessonAsksForOne() {
        MenuRun m;
        // The flag is set so that its clearing can be seen. The tap must reset it even though no
        // lesson is chosen and the study does not start.
        ZelCtrl::gi().isSL = true;
        m.open();
        ZEL_UI(m.ui, tap("studyBtn"));
        QVERIFY(!ZelCtrl::gi().isSL);
        QCOMPARE(m.popupText(), PopupMsg::gi().getMsg(PopupMsg::PLZ_GO_LESSON));
        QCOMPARE(m.notes->count(ZelCMD::START_STUDY), 0);
        ZEL_UI(m.ui, tap("CommonPopup.okBtn"));
        m.run.advance(100);
        QVERIFY(m.ui.canTap("studyBtn"));

        // With a lesson the study starts.
        ZelCtrl::gi().lessonIdx = QStringLiteral("1001");
        ZEL_UI(m.ui, tap("studyBtn"));
        QCOMPARE(m.notes->count(ZelCMD::START_STUDY), 1);
    }

    void aGuestIsAskedToJoin() {
        MenuRun m;
        ZelCtrl::gi().isGuest = true;
        ZelCtrl::gi().lessonIdx = QStringLiteral("1001");
        m.open();
        // The guest's lesson is forgotten: the study button always asks for one.
        QCOMPARE(ZelCtrl::gi().lessonIdx, QString(""));
        ZEL_UI(m.ui, tap("studyBtn"));
        QCOMPARE(m.popupText(), PopupMsg::gi().getMsg(PopupMsg::PLZ_GO_LESSON));
        ZEL_UI(m.ui, tap("CommonPopup.okBtn"));
        m.run.advance(100);

        m.notes->clear();
        ZEL_UI(m.ui, tap("myPageBtn"));
        QCOMPARE(m.notes->count(ZelCMD::START_MYPAGE), 0);
        const PopupData* asked = m.notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>();
        // The pointer is tested first, so a note with a body of another type fails the case
        // instead of being dereferenced. The afterCode is what makes OK lead to the sign-up
        // further down.
        QVERIFY(asked && asked->isTwoBtn && asked->afterCode == PopupData::GO_JOIN);
        QCOMPARE(m.popupText(), PopupMsg::gi().getMsg(PopupMsg::PLZ_JOIN_GUEST));
        // Cancel leaves the menu as it was.
        ZEL_UI(m.ui, tap("CommonPopup.cancelBtn"));
        m.run.advance(100);
        QVERIFY(m.ui.canTap("myPageBtn"));
        QCOMPARE(m.notes->count(UserView::EVENT_GO_JOIN), 0);
        // OK leads to the sign-up.
        ZEL_UI(m.ui, tap("myPageBtn"));
        ZEL_UI(m.ui, tap("CommonPopup.okBtn"));
        // The sign-up need not follow the tap at once, so the condition is checked repeatedly up
        // to the limit. The count starts from the clear() above, and Cancel has added nothing to
        // it.
        ZEL_UI(m.ui, waitUntil([&] { return m.notes->count(UserView::EVENT_GO_JOIN) == 1; }, 2000, "the sign-up"));
    }

    void theAvatarWearsTheMembersItemsAndIsRedrawnAfterTheShop() {
        MenuRun m;
        // Three worn items from two categories: "13" is the figure itself, and "60" and "50" are
        // things it wears, at catalogue depths 30 and 5. The checks below expect the figure's
        // index in chaItem and one child in each of the two layers.
        ZelCtrl::gi().myEmblemList = {worn("1", "13"), worn("2", "60"), worn("2", "50")};
        m.open();
        // Holding the old figure keeps it alive past the redraw. Its disposed state can then still
        // be read, and the new figure cannot be given the same address, which would make the
        // inequality check meaningless.
        const std::shared_ptr<Cha> cha = m.menu()->cha2();
        QVERIFY(cha->visible());
        QCOMPARE(cha->list().size(), 3);
        QCOMPARE(cha->chaItem(), QStringLiteral("13"));
        QCOMPARE(cha->middleLayer()->numChildren(), 1);
        QCOMPARE(cha->itemLayer()->numChildren(), 1);
        // At its place in the panel, at natural size.
        QCOMPARE(cha->scaleX(), 1.0);
        const auto spot = m.ui.find("chaSpot");
        QCOMPARE(cha->inner()->x(), spot->x());
        QCOMPARE(cha->inner()->y(), spot->y());
        QVERIFY(m.ui.isShown("cha2"));

        // The shop closed: a new figure from what the member now wears.
        ZelCtrl::gi().myEmblemList = {worn("1", "12")};
        m.send(BaseView::REFRESH_CHA);
        m.run.advance(1000);
        const std::shared_ptr<Cha> redrawn = m.menu()->cha2();
        QVERIFY(redrawn != cha);
        QVERIFY(cha->isDisposed());
        QCOMPARE(redrawn->chaItem(), QStringLiteral("12"));
        QVERIFY(m.ui.isShown("cha2"));
    }

    void leavingTearsTheMenuDownAtAnyMoment_data() {
        QTest::addColumn<int>("moment");
        QTest::newRow("settled") << 0;
        QTest::newRow("avatar still downloading") << 1;
        QTest::newRow("guide closing") << 2;
    }
    void leavingTearsTheMenuDownAtAnyMoment() {
        QFETCH(int, moment);
        MenuRun m;
        // Only moment 2 needs the guide. In the other two it would lie over the menu and add a
        // popup to the teardown that those rows do not mean to test.
        ZelCtrl::gi().isBlockGuidePopup = moment != 2;
        ZelCtrl::gi().myEmblemList = {worn("1", "13"), worn("2", "60")};
        // For moment 1 a reply takes 500 while the clock moves on by only 100, so the pictures are
        // still on their way when the menu is torn down.
        m.run.http()->setDelay(moment == 1 ? 500 : 0);
        m.send(ZelCMD::START_FRONT);
        if (moment == 2) {
            ZEL_UI(m.ui, waitForTappable("Guide.btnClose", 1000));
            // No time is advanced after this tap, unlike in the guide case, so the teardown
            // arrives before the closing has been given its usual 20.
            ZEL_UI(m.ui, tap("Guide.btnClose"));
        } else {
            m.run.advance(moment == 1 ? 100 : 1000);
        }
        // Weak pointers, so that the test itself does not keep the objects alive. If they have not
        // expired at the end, something else still holds the menu or the figure, such as a pending
        // timer or download callback.
        const std::weak_ptr<FrontMenu> menu = m.menu();
        const std::weak_ptr<Cha> cha = m.menu()->cha2();
        // Another screen starts.
        m.send(ZelCMD::REMOVE_MVC, ContentsType::LIBRARY);
        QCOMPARE(m.notes->count(FrontView::DISPOSE), 1);
        QVERIFY(!m.mediator());
        QCOMPARE(m.base().sectionPanel()->numChildren(), 0);
        QVERIFY(!m.ui.find("FrontMenu"));
        QVERIFY(!m.ui.find("Guide"));
        // What still arrives is not heard, and nothing of the menu is left.
        m.send(BaseView::REFRESH_CHA);
        m.send(BaseView::CHANGE_MSG_NEW, true);
        // Far longer than the 500 a delayed picture takes, so late replies arrive while the menu
        // is already gone, before the expiry checks run.
        m.run.advance(5000);
        QVERIFY(!m.ui.find("cha2"));
        QVERIFY(menu.expired());
        QVERIFY(cha.expired());

        // And back: a new panel.
        m.open();
        QVERIFY(m.menu());
        QCOMPARE(m.base().sectionPanel()->numChildren(), 1);
    }
};

// Defines main(), so this file has to be built as a test program of its own. The moc include after
// it is needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_FrontMenu)
#include "tst_FrontMenu.moc"
