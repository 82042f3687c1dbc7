#pragma once

#include "app/model/vo/ShopItemData.h"
#include "mvc/SimpleCommand.h"
#include "runtime/core/TimerHandle.h"

#include <QJsonArray>
#include <QList>
#include <memory>

namespace zel {

class DBProxy;
class ShopProxy;

// Drives the item sync, one step per notification: INIT_ITEM (start-up) or GET_ITEM (the item
// shop) -> the local table is made and read (FIN_CHECK_TABLE, FIN_SELECT_ITEM / BIN_SELECT_ITEM)
// -> the service's list is merged (FIN_SERVER_ITEM) -> new and changed rows are written
// -> FIN_SYNC_ITEM starts the download run, which ends the sync with INTRO_OK or SHOW_ITEM_LIST.
//
// The download run fetches the images that are new or out of date, one file at a time, in three
// passes over the catalogue (back images, thumbnails, equip images) under the shell's progress bar,
// for at most about 10 s. It keeps its state in the command object that started it, which its
// timers and its file in flight keep alive until the run completes.
class ShopGetItemCommand : public mvc::SimpleCommand {
public:
    static constexpr int BOOST_MS = 100;
    static constexpr double BOOST_BELOW = 0.15;
    static constexpr int LIMIT_MS = 10000;

    void execute(const mvc::Notification& notification) override;

private:
    void startSync(ShopProxy& shop, DBProxy& db);
    void readTableRows(ShopProxy& shop, const QJsonArray& rows);
    void writeTable(ShopProxy& shop, DBProxy& db);

    void startDownloadRun(const std::shared_ptr<ShopProxy>& shop);
    void nextStep();
    void runStep();
    void countFile();
    void fetch(const ShopItemData& item);
    void boost();
    void completeRun();
    void stopTimers();

    std::weak_ptr<ShopProxy> m_shop;
    int cntDownLoop = 0;   // the pass: 1 back images, 2 thumbnails, 3 equip images
    int cntDownPoint = 0;  // files started in this run
    int totalLen = 0;      // three per catalogue item
    double sendPer = 0;    // the progress value, boosts included
    double totalPer = 0;   // the last file fraction
    double perGap = 0;
    bool stopProgress = false;
    rt::TimerHandle ivPer;
    rt::TimerHandle ivLimitTime;
    QList<ShopItemPtr> itemList; // this pass's copy of the catalogue
    bool m_isInStep = false;
    bool m_isStepAgain = false;
    bool m_isRunOver = false;
};

} // namespace zel
