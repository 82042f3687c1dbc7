/*
 * Holds the app's wiring as data: one row for each screen with its start command, commands,
 * mediators, views, proxies and teardown hooks, and a separate list of what stays registered for
 * the whole run. registerRun puts the run's commands, the screens' start commands and the run's
 * proxies into the facade; build later adds the other parts of one screen, and makeView makes its
 * view. RemoveMvcCommand walks the same rows to take screens down, so both directions use the same
 * names. The rows are one shared table that replaceMediator and the test functions can change.
 */
#include "app/control/ScreenTable.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/ContentsType.h"
#include "app/consts/FrontView.h"
#include "app/consts/InfoView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/MypageView.h"
#include "app/consts/RankView.h"
#include "app/consts/ShopCMD.h"
#include "app/consts/StudyView.h"
#include "app/consts/UserView.h"
#include "app/consts/ZelCMD.h"
#include "app/control/CommonRequestCommand.h"
#include "app/control/InfoRequestCommand.h"
#include "app/control/CommuRequestCommand.h"
#include "app/control/StartCommunityCommand.h"
#include "app/model/CommunityProxy.h"
#include "app/view/community/CommunityMediator.h"
#include "app/control/IntroCommand.h"
#include "app/control/RemoveMvcCommand.h"
#include "app/control/ShopBuyItemCommand.h"
#include "app/control/ShopEquipItemCommand.h"
#include "app/control/ShopGetCoinInfoCommand.h"
#include "app/control/ShopGetItemCommand.h"
#include "app/control/StartFrontCommand.h"
#include "app/control/StartStudyCommand.h"
#include "app/control/StartStudyInfoCommand.h"
#include "app/control/StartRankCommand.h"
#include "app/control/RequestRankCommand.h"
#include "app/control/LibResetLessonCommand.h"
#include "app/control/LibraryListCommand.h"
#include "app/control/MyPageRequestCommand.h"
#include "app/control/StartMyPageCommand.h"
#include "app/control/StartLibraryCommand.h"
#include "app/control/StartMessageCommand.h"
#include "app/control/StartUserCommand.h"
#include "app/control/StudyCheckAnswerCommand.h"
#include "app/control/StudyDataLoadFinCommand.h"
#include "app/control/StudyDefaultCommand.h"
#include "app/control/StudyKeepPointCommand.h"
#include "app/control/StudyLongCommand.h"
#include "app/control/StudyNextCardCommand.h"
#include "app/control/StudyNextWaveCommand.h"
#include "app/control/StudySaveWaveCommand.h"
#include "app/control/StudyStandWaveCommand.h"
#include "app/control/UserFindIdCommand.h"
#include "app/control/UserFindPwCommand.h"
#include "app/control/UserJoinCommand.h"
#include "app/control/UserLoginCommand.h"
#include "app/control/UserLoginOkCommand.h"
#include "app/control/UserSendEmailCommand.h"
#include "app/model/DBProxy.h"
#include "app/model/ShopProxy.h"
#include "app/model/StudyInfoProxy.h"
#include "app/model/RankProxy.h"
#include "app/model/StudyProxy.h"
#include "app/model/SystemProxy.h"
#include "app/model/LibraryProxy.h"
#include "app/model/MyPageProxy.h"
#include "app/model/UserProxy.h"
#include "app/view/info/StudyInfoMediator.h"
#include "app/view/study/StudyDesktop.h"
#include "app/view/rank/RankDesktop.h"
#include "app/view/rank/RankMediator.h"
#include "app/view/rank/RankMobile.h"
#include "app/view/study/StudyMediator.h"
#include "app/model/module/AnswerMaker.h"
#include "app/view/front/FrontMediator.h"
#include "app/view/library/LibraryMediator.h"
#include "app/view/mypage/MyPageMediator.h"
#include "app/view/user/UserMediator.h"
#include "app/view/common/PhoneStandIn.h"
#include "app/view/community/CommunityDesktopVer2.h"
#include "app/view/community/CommunityMobile2.h"
#include "app/view/front/FrontDesktop.h"
#include "app/view/front/FrontMobile.h"
#include "app/view/info/StudyInfoDesktop.h"
#include "app/view/info/StudyInfoMobile.h"
#include "app/view/library/LibraryDesktop.h"
#include "app/view/library/LibraryMobile.h"
#include "app/view/mypage/MyPageViewCompDesktop.h"
#include "app/view/mypage/MyPageViewCompMobile.h"
#include "app/view/study/StudyMobile.h"
#include "app/view/user/User.h"
#include "korvane7/system/Log.h"
#include "korvane7/viewComponent/Section.h"
#include "mvc/Notifier.h"

namespace zel {

namespace {

// The main menu: no commands or proxy of its own; it leaves the back key to the platform while it
// is shown and hands the shell's key mode back when it goes.
ScreenRow frontRow() {
    ScreenRow row;
    row.code = ContentsType::FRONT;
    row.start = command<StartFrontCommand>(ZelCMD::START_FRONT);
    row.mediators = {mediator<FrontMediator>()};
    row.view = views<FrontMobile, FrontDesktop>();
    row.disposeNotification = FrontView::DISPOSE;
    // The second log line shows the same comparison whose result afterTeardown sends as its body.
    row.beforeTeardown = [](const mvc::Notifier&, unsigned comingCode) {
        korvane7::Log::send(QStringLiteral("con type : ") + QString::number(comingCode));
        korvane7::Log::send(QStringLiteral("isAllKey : ") +
                            (comingCode == ContentsType::SAME ? QStringLiteral("true") : QStringLiteral("false")));
    };
    // RemoveMvcCommand calls this for a coming screen other than the main menu, whether or not the
    // menu was on show. The body is true only when the coming code is SAME.
    row.afterTeardown = [](const mvc::Notifier& hub, unsigned comingCode) {
        hub.sendNotification(BaseView::PRESS_ADD_EVENT, comingCode == ContentsType::SAME);
    };
    // Runs instead of the teardown when the main menu itself is the coming screen. As this row is
    // first in the table, the notification goes out before the other screens are taken down.
    row.whenSpared = [](const mvc::Notifier& hub, unsigned) { hub.sendNotification(BaseView::PRESS_REMOVE_EVENT); };
    return row;
}

ScreenRow userRow() {
    ScreenRow row;
    row.code = ContentsType::USER;
    row.start = command<StartUserCommand>(ZelCMD::START_USER);
    // build registers these and the teardown removes them. The start command is kept apart in
    // row.start because registerRun registers it for the whole run: the screen must be reachable
    // while none of its parts exist.
    row.commands = {command<UserJoinCommand>(ZelCMD::USER_JOIN),       command<UserLoginCommand>(ZelCMD::USER_LOGIN),
                    command<UserLoginOkCommand>(ZelCMD::USER_LOGIN_OK), command<UserFindIdCommand>(ZelCMD::USER_FIND_ID),
                    command<UserFindPwCommand>(ZelCMD::USER_FIND_PW),   command<UserSendEmailCommand>(ZelCMD::USER_SEND_EMAIL)};
    row.mediators = {mediator<UserMediator>()};
    row.view = views<User, User>(); // one view; its login page draws the form's art
    row.proxies = {proxy<UserProxy>()};
    row.disposeNotification = UserView::DISPOSE;
    return row;
}

ScreenRow libraryRow() {
    ScreenRow row;
    row.code = ContentsType::LIBRARY;
    row.start = command<StartLibraryCommand>(ZelCMD::START_LIBRARY);
    // Both commands look LibraryProxy up by name and only log when a request needs it and it is
    // absent, so the proxy has to stay in this row with them.
    row.commands = {command<LibraryListCommand>(ZelCMD::LIBRARY_LIST), command<LibResetLessonCommand>(ZelCMD::LIBRARY_RESET_LESSON)};
    row.mediators = {mediator<LibraryMediator>()};
    row.view = views<LibraryMobile, LibraryDesktop>();
    row.proxies = {proxy<LibraryProxy>()};
    row.disposeNotification = LibraryView::DISPOSE;
    return row;
}

// Sets no hooks, so its teardown is just the common order: commands, proxy, dispose notification,
// mediator.
ScreenRow communityRow() {
    ScreenRow row;
    row.code = ContentsType::COMMUNITY;
    row.start = command<StartCommunityCommand>(ZelCMD::START_COMMUNITY);
    row.commands = {command<CommuRequestCommand>(ZelCMD::COMMUNITY_REQUEST)};
    row.mediators = {mediator<CommunityMediator>()};
    row.view = views<CommunityMobile2, CommunityDesktopVer2>();
    row.proxies = {proxy<CommunityProxy>()};
    row.disposeNotification = CommunityView::DISPOSE;
    return row;
}

// The study: the activity check stops (and the desktop background returns to its default) before
// anything goes; the option pools of the last lesson go last, whether or not a study was shown.
// The study proxy uploads what it still buffers when it is removed (StudyProxy::onRemove).
ScreenRow studyRow() {
    ScreenRow row;
    row.code = ContentsType::STUDY;
    row.start = command<StartStudyCommand>(ZelCMD::START_STUDY);
    row.commands = {command<StudyDefaultCommand>(ZelCMD::STUDY_DEFAULT),
                    command<StudyLongCommand>(ZelCMD::STUDY_LONG),
                    command<StudyDataLoadFinCommand>(ZelCMD::STUDY_DATALOAD_FIN),
                    command<StudyStandWaveCommand>(ZelCMD::STUDY_STAND_WAVE),
                    command<StudyNextWaveCommand>(ZelCMD::STUDY_NEXT_WAVE),
                    command<StudyNextCardCommand>(ZelCMD::STUDY_NEXT_CARD),
                    command<StudyCheckAnswerCommand>(ZelCMD::STUDY_CHECK_ANSWER),
                    command<StudySaveWaveCommand>(ZelCMD::STUDY_SAVE_WAVE),
                    command<StudyKeepPointCommand>(ZelCMD::STUDY_KEEP_POINT)};
    row.mediators = {mediator<StudyMediator>()};
    row.view = views<StudyMobile, StudyDesktop>();
    row.proxies = {proxy<StudyProxy>()};
    row.disposeNotification = StudyView::DISPOSE;
    // Called for a coming code other than STUDY even when no study was built, so receivers must
    // cope with both notifications at any screen change. When STUDY is the coming code the row is
    // spared, and having no whenSpared hook it does nothing.
    row.beforeTeardown = [](const mvc::Notifier& hub, unsigned) {
        if (!ZelCtrl::gi().isMobile) hub.sendNotification(BaseView::CHANGE_BG, BaseView::BG_DEFAULT);
        hub.sendNotification(BaseView::CHECK_STUDYING_OFF);
    };
    row.afterTeardown = [](const mvc::Notifier&, unsigned) { AnswerMaker::gi().init(); };
    return row;
}

ScreenRow myPageRow() {
    ScreenRow row;
    row.code = ContentsType::MYPAGE;
    row.start = command<StartMyPageCommand>(ZelCMD::START_MYPAGE);
    // This command also serves the member-data kinds through SystemProxy, which belongs to the run
    // and is therefore not listed in this row.
    row.commands = {command<MyPageRequestCommand>(ZelCMD::MYPAGE_REQUEST)};
    row.mediators = {mediator<MyPageMediator>()};
    row.view = views<MyPageViewCompMobile, MyPageViewCompDesktop>();
    row.proxies = {proxy<MyPageProxy>()};
    row.disposeNotification = MypageView::DISPOSE;
    return row;
}

ScreenRow studyInfoRow() {
    ScreenRow row;
    row.code = ContentsType::STUDYINFO;
    // MenuControl sends this start notification both without a body and with a ranking request, so
    // the start command has to accept either.
    row.start = command<StartStudyInfoCommand>(ZelCMD::START_STUDYINFO);
    row.commands = {command<InfoRequestCommand>(ZelCMD::STUDYINFO_REQUEST)};
    row.mediators = {mediator<StudyInfoMediator>()};
    row.view = views<StudyInfoMobile, StudyInfoDesktop>();
    row.proxies = {proxy<StudyInfoProxy>()};
    row.disposeNotification = InfoView::DISPOSE;
    return row;
}

ScreenRow rankRow() {
    ScreenRow row;
    row.code = ContentsType::RANK;
    row.start = command<StartRankCommand>(ZelCMD::START_RANK);
    // RequestRankCommand drops a request silently when RankProxy is not registered, so the command
    // and the proxy belong in the same row.
    row.commands = {command<RequestRankCommand>(ZelCMD::RANK_REQUEST)};
    row.mediators = {mediator<RankMediator>()};
    row.view = views<RankMobile, RankDesktop>();
    row.proxies = {proxy<RankProxy>()};
    row.disposeNotification = RankView::DISPOSE;
    return row;
}

// The screens in teardown order. A new screen: one row here (and its maker functions above).
QList<ScreenRow> compiledRows() {
    // The order has effects: RemoveMvcCommand goes through the list from the front, so the main
    // menu's hooks run before the study's, and registerRun registers the start commands in the
    // same order.
    return {frontRow(), userRow(), libraryRow(), communityRow(), studyRow(), myPageRow(), studyInfoRow(), rankRow()};
}

RunRegistrations compiledRun() {
    RunRegistrations run;
    // One command class serves the three intro steps, with a registration under each step's name.
    run.leadingCommands = {command<IntroCommand>(ZelCMD::INTRO), command<IntroCommand>(ZelCMD::INTRO_SHOP),
                           command<IntroCommand>(ZelCMD::INTRO_OK),
                           command<CommonRequestCommand>(ZelCMD::COMMON_REQUEST)};
    // With the code NONE, RemoveMvcCommand removes the run's commands by name, this one included,
    // so it takes out its own registration while it is still executing.
    run.trailingCommands = {command<RemoveMvcCommand>(ZelCMD::REMOVE_MVC)};
    // Each name is a registration of its own although the class is shared, so each also has to be
    // removed by name; runCommandNames picks them up from this list.
    for (const QString& name : {ShopCMD::INIT_ITEM, ShopCMD::GET_ITEM, ShopCMD::FIN_CHECK_TABLE, ShopCMD::FIN_SELECT_ITEM,
                                ShopCMD::BIN_SELECT_ITEM, ShopCMD::FIN_SERVER_ITEM, ShopCMD::FIN_SYNC_ITEM})
        run.trailingCommands.append(command<ShopGetItemCommand>(name));
    // The shop's buying, equipping and coin history, then the notes box.
    for (const QString& name : {ShopCMD::BUY_ITEM, ShopCMD::BUY_FAIL, ShopCMD::BUY_OK})
        run.trailingCommands.append(command<ShopBuyItemCommand>(name));
    for (const QString& name : {ShopCMD::EQUIP_ON, ShopCMD::EQUIP_OFF})
        run.trailingCommands.append(command<ShopEquipItemCommand>(name));
    run.trailingCommands.append(command<ShopGetCoinInfoCommand>(ShopCMD::GET_COIN_INFO));
    run.trailingCommands.append(command<StartMessageCommand>(ZelCMD::MESSAGE_OPEN));
    // Registered in this order by registerRun, and removed in the same order, not the reverse,
    // when the app shuts down.
    run.proxies = {proxy<SystemProxy>(), proxy<DBProxy>(), proxy<ShopProxy>()};
    return run;
}

void registerCommand(mvc::Facade& facade, const CommandRegistration& entry) {
    // An entry without a maker stays in the table but is not registered.
    if (entry.make) facade.registerCommand(entry.name, entry.make);
}

} // namespace

// The table is made from compiledRows on the first call and then kept. The result is a reference,
// so a change made through it holds for later builds until resetForTests puts the compiled rows
// back.
QList<ScreenRow>& ScreenTable::mutableRows() {
    static QList<ScreenRow> table = compiledRows();
    return table;
}

// Gives the live table, not a copy. A caller that sends notifications or runs makers while looping
// should copy it first, as RemoveMvcCommand does, because a changed table can leave the loop on
// rows that no longer exist.
const QList<ScreenRow>& ScreenTable::rows() {
    return mutableRows();
}

// Gives null for an unknown code. The pointer leads into the live table, so it must not be kept
// across anything that may replace the rows.
const ScreenRow* ScreenTable::row(unsigned code) {
    for (const ScreenRow& entry : rows())
        if (entry.code == code) return &entry;
    return nullptr;
}

// Built once and handed out as const: unlike the screen rows, the run's registrations cannot be
// swapped afterwards.
const RunRegistrations& ScreenTable::run() {
    static const RunRegistrations table = compiledRun();
    return table;
}

// Lists the names in the order in which registerRun registers them. RemoveMvcCommand relies on
// this list at shutdown, so a group added to registerRun has to be added here too, or its commands
// would stay registered.
QStringList ScreenTable::runCommandNames() {
    QStringList names;
    for (const CommandRegistration& entry : run().leadingCommands) names << entry.name;
    for (const ScreenRow& entry : rows()) names << entry.start.name;
    for (const CommandRegistration& entry : run().trailingCommands) names << entry.name;
    return names;
}

QStringList ScreenTable::runProxyNames() {
    QStringList names;
    for (const ProxyRegistration& entry : run().proxies) names << entry.name;
    return names;
}

// Commands go in before the proxies, so that a notification sent while a proxy is made or
// registered finds its command. Of each screen only the start command is registered here; the
// other parts wait for build.
void ScreenTable::registerRun(mvc::Facade& facade) {
    for (const CommandRegistration& entry : run().leadingCommands) registerCommand(facade, entry);
    for (const ScreenRow& entry : rows()) registerCommand(facade, entry.start);
    for (const CommandRegistration& entry : run().trailingCommands) registerCommand(facade, entry);
    for (const ProxyRegistration& entry : run().proxies)
        if (entry.make) facade.registerProxy(entry.make());
}

// Adds a screen's commands, mediators and proxies, in that order. It neither removes another
// screen's parts nor makes the view itself, and an unknown code is logged and changes nothing.
void ScreenTable::build(unsigned code, mvc::Facade& facade) {
    const ScreenRow* screen = row(code);
    if (!screen) {
        korvane7::Log::send(QStringLiteral("ScreenTable: no screen of code %1").arg(code));
        return;
    }
    // A copy: making a mediator may start things that reach the table.
    const ScreenRow entry = *screen;
    for (const CommandRegistration& c : entry.commands) registerCommand(facade, c);
    for (const MediatorRegistration& m : entry.mediators) {
        // A row may name a mediator that has no maker. The screen's other parts are still built,
        // so its commands and proxies work without that mediator.
        if (!m.make) {
            korvane7::Log::send(QStringLiteral("ScreenTable: %1 is not built yet, the screen runs unseen").arg(m.name));
            continue;
        }
        // A maker may also return null, which is passed over without a log line.
        if (auto made = m.make()) facade.registerMediator(made);
    }
    // Proxies come last: whatever one sends while it is made or registered can already reach the
    // screen's commands and mediators.
    for (const ProxyRegistration& p : entry.proxies)
        if (p.make) facade.registerProxy(p.make());
}

// Picks the view for the current form. On the desktop the desktop maker wins, and the phone maker
// is the fallback; on a phone only the phone maker counts, so a row with just a desktop view gives
// null there. An unknown code or a maker that returns nothing also gives null, so the caller has
// to check.
std::shared_ptr<korvane7::Section> ScreenTable::makeView(unsigned code) {
    const ScreenRow* screen = row(code);
    if (!screen) return nullptr;
    const AppForm& form = ZelCtrl::gi().form();
    if (!form.isMobile() && screen->view.desktop) return screen->view.desktop();
    if (!screen->view.phone) return nullptr;
    auto view = screen->view.phone();
    // Reached on the desktop only when the row has no desktop maker; the phone view is then fitted
    // to the desktop form before it is handed out.
    if (view && !form.isMobile()) {
        korvane7::Log::send(QStringLiteral("ScreenTable: the phone form of screen %1 stands in on the desktop").arg(code));
        PhoneStandIn::fitAndClip(*view, form);
    }
    return view;
}

// Changes the maker in the shared table, so it takes effect at the next build; a mediator already
// registered stays as it is. An unknown code or name changes nothing, and an empty maker makes
// build log the mediator and skip it.
void ScreenTable::replaceMediator(unsigned code, const QString& name,
                                  std::function<std::shared_ptr<mvc::Mediator>()> make) {
    for (ScreenRow& entry : mutableRows()) {
        if (entry.code != code) continue;
        // Copied and not moved, because the loops do not stop at the first match and a later one
        // needs the maker too.
        for (MediatorRegistration& m : entry.mediators)
            if (m.name == name) m.make = make;
    }
}

// Like row(), but the result can be written to, and edits stay in the shared table until
// resetForTests. Null for an unknown code.
ScreenRow* ScreenTable::rowForTests(unsigned code) {
    for (ScreenRow& entry : mutableRows())
        if (entry.code == code) return &entry;
    return nullptr;
}

void ScreenTable::resetForTests() {
    // Assigns into the same static list, so references from rows() stay valid, while pointers to
    // single rows taken earlier do not. What the facade already holds is not touched.
    mutableRows() = compiledRows();
}

} // namespace zel
