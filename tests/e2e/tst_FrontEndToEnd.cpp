#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/UserLoginData.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "app/view/front/FrontMediator.h"
#include "app/view/front/FrontMenu.h"
#include "app/view/front/FrontMobile.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/StandinAppFixture.h"
#include "support/UiDriver.h"

#include <QFile>
#include <QtTest>

using namespace zel;

// From start-up through the login page to the main menu, by taps and typing only, against the
// stand-in's pages in-process: what the menu shows of the member, the avatar in the items the
// service says are worn, and the guide turned off for good in the member's stored settings.
class tst_FrontEndToEnd : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    std::unique_ptr<rt::HeadlessStage> m_host;
    std::unique_ptr<zeltest::UiDriver> m_ui;
    std::shared_ptr<ZelMobileMain> m_document;

    std::shared_ptr<FrontMenu> menu() const {
        const auto mediator = ZelFacade::gi().retrieveMediatorAs<FrontMediator>(FrontMediator::NAME);
        const auto mobile = mediator ? std::dynamic_pointer_cast<FrontMobile>(mediator->front()) : nullptr;
        return mobile ? mobile->frontMenu() : nullptr;
    }
    QString storedSettings(int memIdx) {
        const auto row = m_app.service().store().selectOne(QStringLiteral("SELECT setting_state FROM members WHERE idx = ?"), {memIdx});
        return row ? row->value(QStringLiteral("setting_state")).toString() : QString();
    }

    // The app from its start to the login page, then the login typed and tapped.
    void logIn(const QString& id, const QString& password) {
        m_document = std::make_shared<ZelMobileMain>();
        m_host->addChild(m_document);
        m_document->start();
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, waitForTappable(QStringLiteral("loginBtn"), 30000));
        ui.advance(100); // the page's fields come a moment after it
        ZEL_UI(ui, type(QStringLiteral("idPanel"), id));
        ZEL_UI(ui, type(QStringLiteral("pwPanel"), password));
        ZEL_UI(ui, tap(QStringLiteral("loginBtn")));
        ZEL_UI(ui, waitUntil([this] { return menu() != nullptr; }, 30000, QStringLiteral("the main menu")));
        // Both members have new notes: the notes box opens over the menu first.
        ZEL_UI(ui, waitForTappable(QStringLiteral("MessageBox.closeBtn"), 30000));
        ZEL_UI(ui, tap(QStringLiteral("MessageBox.closeBtn")));
    }

private Q_SLOTS:
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    void init() {
        QVERIFY(m_app.setUp());
        m_host = std::make_unique<rt::HeadlessStage>();
        m_ui = std::make_unique<zeltest::UiDriver>(*m_host, m_app.clock());
    }
    void cleanup() {
        mvc::Facade::reset();
        m_document.reset();
        m_ui.reset();
        m_host.reset();
        m_app.tearDown();
    }

    void theLearnerLandsOnTheMenuInTheItemsWorn() {
        logIn(QStringLiteral("learner"), QStringLiteral("learner1234"));
        zeltest::UiDriver& ui = *m_ui;
        // The guide comes first; closed for good, it is off in the stored settings too.
        ZEL_UI(ui, waitForTappable(QStringLiteral("Guide.btnCloseNever"), 5000));
        QVERIFY(!ui.canTap(QStringLiteral("studyBtn")));
        ZEL_UI(ui, tap(QStringLiteral("Guide.btnCloseNever")));
        ZEL_UI(ui, waitUntil([&] { return storedSettings(1002).size() == 9; }, 10000, QStringLiteral("the settings saved")));
        const QString settings = storedSettings(1002);
        QCOMPARE(settings.at(4), QLatin1Char('1')); // the guide, off for good
        QCOMPARE(settings.at(6), QLatin1Char('1')); // the event popup, ruled out by the year
        ZEL_UI(ui, waitForTappable(QStringLiteral("studyBtn"), 5000));

        QCOMPARE(ui.text(QStringLiteral("nickTf")), QStringLiteral("열공이"));
        QCOMPARE(ui.text(QStringLiteral("levelTf")), QStringLiteral("Level 24   |   Point 56400"));
        const auto& stones = menu()->levelStones();
        QCOMPARE(stones.size(), 4);
        QCOMPARE(stones.first()->currentFrame(), 5);
        // The avatar in what the service says is worn; the unworn background is not drawn.
        ZEL_UI(ui, waitUntil([&] { return menu()->cha2()->visible(); }, 10000, QStringLiteral("the avatar")));
        QStringList drawn;
        for (const ShopItemPtr& item : menu()->cha2()->list()) drawn.append(item->cateIdx + ':' + item->idx);
        QCOMPARE(drawn, (QStringList{"2:105", "1:29", "2:102", "2:104"})); // by depth
        QCOMPARE(menu()->cha2()->chaSex(), QStringLiteral("2"));
        QCOMPARE(menu()->cha2()->stateImgList().size(), 4);
        for (const auto& image : menu()->cha2()->stateImgList()) QVERIFY(image && image->visible());
        QCOMPARE(menu()->cha2()->backLayer()->numChildren(), 1);
        QVERIFY(ui.isShown(QStringLiteral("cha2")));

        // The study button of a member with long-term cards due offers the choice.
        ZEL_UI(ui, tap(QStringLiteral("studyBtn")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("ChoiceStudyTypePopup.closeBtn"), 2000));
    }

    void theDemoMemberSeesTheNewNoteMarkAndTheDefaultCharacter() {
        logIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        zeltest::UiDriver& ui = *m_ui;
        ZEL_UI(ui, waitForTappable(QStringLiteral("Guide.btnClose"), 5000));
        ZEL_UI(ui, tap(QStringLiteral("Guide.btnClose")));
        ZEL_UI(ui, waitForTappable(QStringLiteral("studyBtn"), 5000));
        QVERIFY(ui.isShown(QStringLiteral("messageBtn.newIcon")));
        QCOMPARE(ui.text(QStringLiteral("levelTf")), QStringLiteral("Level 2   |   Point 250"));
        ZEL_UI(ui, waitUntil([&] { return menu()->cha2()->visible(); }, 10000, QStringLiteral("the avatar")));
        QCOMPARE(menu()->cha2()->chaItem(), QStringLiteral("28"));
        QCOMPARE(menu()->cha2()->itemLayer()->numChildren(), 2);
        QVERIFY(QFile::exists(m_app.storage().file(QStringLiteral("2/103.png"))));
        // The guide was only closed: it stays on for the next start.
        QVERIFY(!ZelCtrl::gi().isBlockGuidePopup);
    }
};

QTEST_MAIN(tst_FrontEndToEnd)
#include "tst_FrontEndToEnd.moc"
