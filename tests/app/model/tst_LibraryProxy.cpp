/*
 * Drives LibraryProxy against scripted service replies and checks both sides of it: which pages it
 * asks for with which variables, and which notes it sends in return. The parts meet in the
 * fixture: a test scripts replies by page name, calls a request method, lets settle() move the
 * manual clock so the replies arrive, then reads the sent requests and the recorder. The facade,
 * ZelCtrl and PopupMsg outlive a single test, so each run starts by resetting them. Replies have
 * to be scripted before the clock moves.
 */
#include "app/consts/BaseView.h"
#include "app/consts/LibraryView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/LibraryProxy.h"
#include "app/model/ZelCtrl.h"
#include "mvc/Facade.h"
#include "support/ManualClockScope.h"
#include "support/NoteRecorder.h"
#include "support/ScriptedService.h"

#include <QUrl>
#include <QtTest>

using namespace zel;
using zeltest::NoteRecorder;
using zeltest::ScriptedService;

namespace {

// The recorder is installed with this list, and several tests compare the recorded names exactly,
// order included. A name added here can therefore show up in those comparisons.
const QStringList NOTES{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, BaseView::POPUP_OPEN, LibraryView::MAKE_BOOK,
                        LibraryView::MAKE_LESSON};

// The names of the page variables of each request sent, "page:METHOD:Name,Name,...", in order
// (the request layer's own request id left out).
QStringList sentShapes(const rt::InProcessHttpTransport& transport) {
    // Only names are listed, so a shape pins the page, the method and the order of the variables;
    // values are checked apart with lastValue(). A sub category request, for example, reads
    // "SubCategory.aspx:POST:CategoryIdx,dummy".
    QStringList shapes;
    for (const rt::HttpRequest& request : transport.sent()) {
        QStringList names;
        for (const auto& [name, value] : request.variables)
            if (name != QLatin1String("RequestId")) names << name;
        // fileName() drops the host and the folders, which keeps the expected texts free of the
        // service's address. A method other than Post is written as GET.
        shapes << QUrl(request.url).fileName() + (request.method == rt::HttpRequest::Method::Post ? ":POST:" : ":GET:") +
                      names.join(QLatin1Char(','));
    }
    return shapes;
}

// Hands out a pointer and not a copy, so a test can check with QVERIFY that a list came at all
// before it reads sizes or fields.
const LibraryListData::Rows* rowsOf(const mvc::Notification& note) {
    return note.bodyAs<LibraryListData::Rows>();
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each data row, so
// resetReply() gets a fresh fixture for each of its four replies.
class TestLibraryProxy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void categoryAsksForItsFirstSubCategoryThenTheBooks();
    void emptySubCategoryAsksNothingMore();
    void listsCarryTheRowsAsSent();
    void resetReply_data();
    void resetReply();
    void repliesAfterTheScreenWent();

private:
    // One step is enough for a whole chain: in the category test the sub category reply, the book
    // request it leads to and that request's reply all fall within a single call.
    void settle() { m_clock->clock().advance(10); }

    // Declared in the order they are built. Members are destroyed in reverse, so the clock would
    // go last even if cleanup() had not run.
    std::unique_ptr<zeltest::ManualClockScope> m_clock;
    std::unique_ptr<ScriptedService> m_service;
    std::shared_ptr<NoteRecorder> m_notes;
    std::shared_ptr<LibraryProxy> m_proxy;
};

void TestLibraryProxy::init() {
    // The clock comes first, so that the service and the proxy are created and used under manual
    // time.
    m_clock = std::make_unique<zeltest::ManualClockScope>();
    mvc::Facade::reset();
    ZelCtrl::resetForTests();
    PopupMsg::resetForTests();
    // The member number that the MemIdx checks below expect to find in the requests.
    ZelCtrl::gi().memIdx = 1002;
    m_service = std::make_unique<ScriptedService>();
    // Installed before the proxy exists, so no note of the proxy can come too early to be
    // recorded.
    m_notes = NoteRecorder::install(NOTES);
    m_proxy = std::make_shared<LibraryProxy>();
    mvc::Facade::instance().registerProxy(m_proxy);
}

void TestLibraryProxy::cleanup() {
    // The test's own handles go before the facade's, and the service and the clock go last because
    // the proxy's requests depend on them.
    m_proxy.reset();
    m_notes.reset();
    mvc::Facade::reset();
    m_service.reset();
    m_clock.reset();
}

void TestLibraryProxy::categoryAsksForItsFirstSubCategoryThenTheBooks() {
    // Two sub categories are offered, and the checks below expect a book request for the first,
    // 11, and none for 13.
    m_service->reply(QStringLiteral("SubCategory.aspx"), R"({"SubCategory":[{"SubCategoryIdx":"11"},{"SubCategoryIdx":"13"}]})");
    m_service->reply(QStringLiteral("MemberBook.aspx"),
                     R"({"MemberBook":[{"BookNm":"A","BookIdx":"101","WordCnt":"60","BookInfo":"a^b"},{"BookNm":"B","BookIdx":"121","WordCnt":40}]})");
    m_proxy->requestSubCategory(QStringLiteral("1"));
    settle();

    // Comparing the full list also proves that no third request went out.
    QCOMPARE(sentShapes(*m_service->transport),
             (QStringList{QStringLiteral("SubCategory.aspx:POST:CategoryIdx,dummy"),
                          QStringLiteral("MemberBook.aspx:POST:SubCategoryIdx,MemIdx,dummy")}));
    QCOMPARE(m_service->lastValue(QStringLiteral("SubCategory.aspx"), QStringLiteral("CategoryIdx")), QStringLiteral("1"));
    QCOMPARE(m_service->lastValue(QStringLiteral("MemberBook.aspx"), QStringLiteral("SubCategoryIdx")), QStringLiteral("11"));
    QCOMPARE(m_service->lastValue(QStringLiteral("MemberBook.aspx"), QStringLiteral("MemIdx")), QStringLiteral("1002"));
    // Each request raises the overlay once and its reply lowers it once: back to zero, then the list.
    QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING, BaseView::MAKE_LOADING,
                                          BaseView::REMOVE_LOADING, LibraryView::MAKE_BOOK}));
    const auto* books = rowsOf(m_notes->last(LibraryView::MAKE_BOOK));
    QVERIFY(books);
    QCOMPARE(books->size(), 2);
    QCOMPARE((*books)[0][QStringLiteral("BookNm")].asText(), QStringLiteral("A"));
    QCOMPARE((*books)[1][QStringLiteral("BookIdx")].asText(), QStringLiteral("121"));
}

void TestLibraryProxy::emptySubCategoryAsksNothingMore() {
    // An empty list, an object without the list and a text that is no JSON must all end alike: one
    // request, the overlay up and down, and no book list note.
    for (const QByteArray& reply : {QByteArray(R"({"SubCategory":[]})"), QByteArray(R"({"RetCode":"0"})"), QByteArray("<html>")}) {
        // The three replies share one fixture, so notes and sent requests are cleared to make the
        // counts hold per reply.
        m_notes->clear();
        m_service->transport->clearSent();
        m_service->reply(QStringLiteral("SubCategory.aspx"), reply);
        m_proxy->requestSubCategory(QStringLiteral("1"));
        settle();
        QCOMPARE(sentShapes(*m_service->transport).size(), 1);
        QCOMPARE(m_notes->names, (QStringList{BaseView::MAKE_LOADING, BaseView::REMOVE_LOADING}));
    }
}

void TestLibraryProxy::listsCarryTheRowsAsSent() {
    // The rows mix numbers, texts, an empty text, a null and a missing MasterCnt on purpose. The
    // proxy passes fields on without converting them: WordCnt 20 stays a number and ShortCnt "5"
    // stays a text.
    m_service->reply(QStringLiteral("MemberLesson.aspx"),
                     R"({"MemberLesson":[{"LessonNm":"L1","LessonIdx":"1001","WordCnt":20,"ShortCnt":"5","LongCnt":5,"MasterCnt":"2"},)"
                     R"({"LessonNm":"L2","LessonIdx":"1002","WordCnt":"20","ShortCnt":"","LongCnt":null}]})");
    m_proxy->requestLesson(QStringLiteral("101"));
    settle();
    QCOMPARE(m_service->lastValue(QStringLiteral("MemberLesson.aspx"), QStringLiteral("BookIdx")), QStringLiteral("101"));
    // The proxy remembers the book of the last lesson request, which resetLesson() depends on to
    // reload the list.
    QCOMPARE(m_proxy->lessonBookCode(), QStringLiteral("101"));
    const auto* lessons = rowsOf(m_notes->last(LibraryView::MAKE_LESSON));
    QVERIFY(lessons);
    QCOMPARE(lessons->size(), 2);
    QVERIFY((*lessons)[0][QStringLiteral("WordCnt")].isNumber());
    QVERIFY((*lessons)[0][QStringLiteral("ShortCnt")].isText());
    QCOMPARE(m_proxy->listData().getLessonList().size(), 2);

    // A refused or broken list reads as an empty one: the page shows with its back button.
    m_service->reply(QStringLiteral("MemberLesson.aspx"), R"({"MemberLesson":[],"RetCode":"0","RetMsg":"x"})");
    m_proxy->requestLesson(QStringLiteral("121"));
    settle();
    QVERIFY(rowsOf(m_notes->last(LibraryView::MAKE_LESSON))->isEmpty());
    QCOMPARE(m_notes->count(BaseView::MAKE_LOADING), m_notes->count(BaseView::REMOVE_LOADING));
}

void TestLibraryProxy::resetReply_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("popup");
    // RetCode 1 gives the stored RESET_OK text. Any other code here shows the service's own
    // message, or RESET_FAILED when there is none, and an unreadable reply counts as a refusal
    // without a message.
    QTest::newRow("done") << QByteArray(R"({"MemberLessonReset":[{"RetCode":"1","RetMsg":""}]})") << QStringLiteral("RESET_OK");
    QTest::newRow("refused with a message") << QByteArray(R"({"MemberLessonReset":[{"RetCode":"0","RetMsg":"안 됩니다"}]})")
                                            << QStringLiteral("안 됩니다");
    QTest::newRow("refused without a message") << QByteArray(R"({"MemberLessonReset":[{"RetCode":"9"}]})") << LibraryProxy::RESET_FAILED;
    QTest::newRow("not JSON") << QByteArray("Server Error") << LibraryProxy::RESET_FAILED;
}

void TestLibraryProxy::resetReply() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, popup);
    // Gives the popup table a known text, so the "done" row can be compared like the others.
    PopupMsg::gi().setRow(PopupMsg::RESET_OK, QStringLiteral("RESET_OK"));
    m_service->reply(QStringLiteral("MemberLesson.aspx"), R"({"MemberLesson":[]})");
    m_service->reply(QStringLiteral("MemberLessonReset.aspx"), reply);
    // Makes 101 the current book; resetLesson() is given only a lesson, so the reload has to take
    // the book from here.
    m_proxy->requestLesson(QStringLiteral("101"));
    settle();
    // Drops the traces of the first lesson request, so first() below is the reset and the single
    // MAKE_LESSON is the reload.
    m_notes->clear();
    m_service->transport->clearSent();

    m_proxy->resetLesson(QStringLiteral("1001"));
    // No overlay while the reset waits.
    QVERIFY(m_notes->names.isEmpty());
    settle();
    QCOMPARE(sentShapes(*m_service->transport).first(), QStringLiteral("MemberLessonReset.aspx:POST:LessonIdx,MemIdx,dummy"));
    QCOMPARE(m_service->lastValue(QStringLiteral("MemberLessonReset.aspx"), QStringLiteral("LessonIdx")), QStringLiteral("1001"));
    QCOMPARE(m_service->lastValue(QStringLiteral("MemberLessonReset.aspx"), QStringLiteral("MemIdx")), QStringLiteral("1002"));
    QCOMPARE(m_notes->count(BaseView::POPUP_OPEN), 1);
    QCOMPARE(m_notes->last(BaseView::POPUP_OPEN).bodyAs<PopupData>()->popupMsg, popup);
    // The lesson list comes anew whatever the answer: a form that cleared the row at once gets the
    // service's figures back after a refusal.
    QCOMPARE(m_notes->count(LibraryView::MAKE_LESSON), 1);
    QCOMPARE(m_service->lastValue(QStringLiteral("MemberLesson.aspx"), QStringLiteral("BookIdx")), QStringLiteral("101"));
}

void TestLibraryProxy::repliesAfterTheScreenWent() {
    m_service->reply(QStringLiteral("SubCategory.aspx"), R"({"SubCategory":[{"SubCategoryIdx":"11"}]})");
    m_service->reply(QStringLiteral("MemberBook.aspx"), R"({"MemberBook":[{"BookNm":"A","BookIdx":"101","WordCnt":"60"}]})");
    m_service->reply(QStringLiteral("MemberLessonReset.aspx"), R"({"MemberLessonReset":[{"RetCode":"1"}]})");
    m_proxy->requestSubCategory(QStringLiteral("1"));
    m_proxy->resetLesson(QStringLiteral("1001"));
    // A weak handle watches the proxy's lifetime without prolonging it. Once the facade and the
    // test let go, only the requests on their way can keep it alive.
    std::weak_ptr<LibraryProxy> kept = m_proxy;
    mvc::Facade::instance().removeProxy(LibraryProxy::NAME);
    m_proxy.reset();
    QVERIFY(!kept.expired()); // the pending requests hold it
    settle();
    // The overlay still comes down, the book request is still made, the reset is still reported,
    // and no lesson list is asked for the screen that is gone.
    QCOMPARE(m_notes->count(BaseView::MAKE_LOADING), 2);
    QCOMPARE(m_notes->count(BaseView::REMOVE_LOADING), 2);
    QCOMPARE(m_notes->count(LibraryView::MAKE_BOOK), 1);
    QCOMPARE(m_notes->count(BaseView::POPUP_OPEN), 1);
    QCOMPARE(m_service->requests.count(QStringLiteral("MemberLesson.aspx")), 0);
    // The last reply releases the proxy, so keeping it alive for its requests does not turn into a
    // leak.
    QVERIFY(kept.expired());
}

// Runs on a core application without a GUI. The moc include below is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLibraryProxy)
#include "tst_LibraryProxy.moc"
