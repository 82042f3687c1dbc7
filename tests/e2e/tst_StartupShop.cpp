#include "app/ZelConst.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/ZelMobileMain.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/ZelCMD.h"
#include "app/control/ShopGetItemCommand.h"
#include "app/control/StageInputKeyControl.h"
#include "app/model/ShopProxy.h"
#include "support/NoteRecorder.h"
#include "app/view/shell/BaseMediator.h"
#include "app/view/shell/ProgressBar.h"
#include "app/view/shell/Base.h"
#include "korvane7/system/Random.h"
#include "runtime/display/Stage.h"
#include "runtime/services/QtSqlDatabase.h"
#include "support/StandinAppFixture.h"

#include <QFile>
#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;

namespace {
const QStringList NOTES{ShopCMD::INIT_ITEM,          BaseView::MAKE_FILE_LOAD,  BaseView::SET_CURRENT_PROGRESS,
                        BaseView::REMOVE_FILE_LOAD,  BaseView::REMOVE_LOADING,  ZelCMD::INTRO_OK,
                        BaseView::INTRO_OFF,         ZelCMD::START_USER,        ShopCMD::SHOW_ITEM_LIST};
} // namespace

// The real app's start against the stand-in up to the login screen: the item sync with the
// service's catalogue and the first run's image downloads under the progress bar.
class tst_StartupShop : public QObject {
    Q_OBJECT

    zeltest::StandinAppFixture m_app;
    korvane7::Random::Source m_previousRandom;
    std::shared_ptr<rt::Stage> m_stage;
    std::shared_ptr<ZelMobileMain> m_document;
    std::shared_ptr<NoteRecorder> m_notes;

    void startApp() {
        m_document = std::make_shared<ZelMobileMain>();
        m_stage->addChild(m_document);
        mvc::Facade& facade = ZelFacade::gi();
        m_notes = NoteRecorder::install(NOTES);
        m_document->start();
        // Start-up registers the shop's sync with the other global parts; until it does, this test
        // registers them the same way right after INIT, long before the intro reaches the shop.
        if (!facade.hasCommand(ShopCMD::INIT_ITEM))
            for (const QString& name : {ShopCMD::INIT_ITEM, ShopCMD::GET_ITEM, ShopCMD::FIN_CHECK_TABLE, ShopCMD::FIN_SELECT_ITEM,
                                        ShopCMD::BIN_SELECT_ITEM, ShopCMD::FIN_SERVER_ITEM, ShopCMD::FIN_SYNC_ITEM})
                facade.registerCommand<ShopGetItemCommand>(name);
        if (!facade.hasProxy(ShopProxy::NAME)) facade.registerProxy(std::make_shared<ShopProxy>());
    }

    std::shared_ptr<ProgressBar> progressBar() const {
        const auto base = ZelFacade::gi().retrieveMediatorAs<BaseMediator>(BaseMediator::NAME);
        return base && base->base() ? base->base()->progressBar() : nullptr;
    }

    // Moves the clock in small steps until `done` holds (or 30 s have passed).
    template <class F>
    void runUntil(F done) {
        for (int i = 0; i < 3000 && !done(); ++i) m_app.clock().advance(10);
    }

    QStringList imagesAsked() const {
        QStringList out;
        for (const rt::HttpRequest& request : m_app.transport().transport()->sent())
            if (request.url.contains(QLatin1String("/Upload/Emblem/"))) out.append(QUrl(request.url).fileName());
        return out;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_app.setUp());
        m_previousRandom = korvane7::Random::setSource([] { return 0.5; });
        m_stage = std::make_shared<rt::Stage>();
    }
    void cleanup() {
        m_notes.reset();
        mvc::Facade::reset();
        m_document.reset();
        m_stage.reset();
        korvane7::Random::setSource(m_previousRandom);
        m_app.tearDown();
    }

    void theFirstStartDownloadsTheCatalogueAndOpensTheLogin() {
        startApp();
        runUntil([&] { return m_notes->count(BaseView::SET_CURRENT_PROGRESS) > 0; });
        const auto bar = progressBar();
        QVERIFY(bar);
        QVERIFY(bar->parent());

        runUntil([&] { return m_notes->count(ZelCMD::START_USER) > 0; });
        m_app.clock().advance(1000);
        QCOMPARE(m_notes->count(ShopCMD::INIT_ITEM), 1);
        QCOMPARE(m_notes->count(ZelCMD::INTRO_OK), 1);
        QCOMPARE(m_notes->count(ZelCMD::START_USER), 1);
        QCOMPARE(m_notes->count(ShopCMD::SHOW_ITEM_LIST), 0);
        QStringList order = m_notes->names;
        order.removeAll(BaseView::SET_CURRENT_PROGRESS);
        // (Mediators hear a notification after its command, so INTRO_OK comes after what it led to.)
        QCOMPARE(order, (QStringList{ShopCMD::INIT_ITEM, BaseView::MAKE_FILE_LOAD, BaseView::REMOVE_FILE_LOAD,
                                     BaseView::REMOVE_LOADING, BaseView::INTRO_OFF, ZelCMD::START_USER, ZelCMD::INTRO_OK}));
        QVERIFY(!progressBar());
        QVERIFY(!bar->parent());
        const auto* last = m_notes->last(BaseView::SET_CURRENT_PROGRESS).bodyAs<double>();
        QVERIFY(last);
        QCOMPARE(*last, 1.0);

        // Every image of the stand-in's catalogue is on the device, named by category and index.
        const auto shop = ZelFacade::gi().retrieveProxyAs<ShopProxy>(ShopProxy::NAME);
        QCOMPARE(shop->getItemLen(), 15u);
        for (const char* file : {"1/28.png", "1/tb_28.png", "1/28_back.png", "1/29_back.png", "2/tb_101.png", "2/105.png", "3/202.png"})
            QVERIFY2(QFile::exists(m_app.storage().file(QString::fromLatin1(file))), file);
        QCOMPARE(imagesAsked().size(), 32);
        QCOMPARE(ZelCtrl::gi().tabEmblem.size(), 3);
        rt::QtSqlDatabase table;
        QVERIFY(table.open(QStringLiteral("DB/Zelvarin.db")).ok);
        QCOMPARE(table.exec(QStringLiteral("SELECT item FROM ZelShopItemV815")).rows.size(), 15);

        // The shop opening later finds everything at its version: the list, and nothing fetched.
        m_app.transport().transport()->clearSent();
        m_notes->clear();
        ZelFacade::gi().sendNotification(ShopCMD::GET_ITEM);
        runUntil([&] { return m_notes->count(ShopCMD::SHOW_ITEM_LIST) > 0; });
        QCOMPARE(m_notes->count(ShopCMD::SHOW_ITEM_LIST), 1);
        QCOMPARE(m_notes->count(ZelCMD::INTRO_OK), 0);
        QVERIFY(imagesAsked().isEmpty());
        const auto* list = m_notes->last(ShopCMD::SHOW_ITEM_LIST).bodyAs<QList<ShopItemPtr>>();
        QVERIFY(list);
        QCOMPARE(list->size(), 15);
        QCOMPARE(list->first()->idx, QStringLiteral("28"));
    }
};

QTEST_GUILESS_MAIN(tst_StartupShop)
#include "tst_StartupShop.moc"
