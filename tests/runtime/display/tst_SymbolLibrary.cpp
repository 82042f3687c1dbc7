/*
 * Builds symbols from JSON definitions and checks the display trees that come out, along with the
 * errors and warnings for definitions that cannot be built. The tests share the one
 * SymbolLibrary::instance(), so what a test loads stays there for the tests after it. A load
 * checks its definitions first and throws a SymbolError naming the file and field. After that,
 * create builds trees by name, and clips build later frames only as they are shown.
 */
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/SymbolError.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace rt;

// Qt Test runs the slots in the order declared here. sharedPrimitivesBuild has to stay ahead of
// the tests that use CheckClip and RoundButton without loading anything, since its loadAll
// supplies them.
class TestSymbolLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharedPrimitivesBuild();
    void registrationPointCentresTheButton();
    void nestedSymbolsAndMasks();
    void malformedFilesFailWithFileAndField_data();
    void malformedFilesFailWithFileAndField();
    void unknownClassGivesNull();
    void missingNestedSymbolFailsAtLoad();
    void clipFramesAreBuiltWhenShown();
    void everySymbolBuildsOnEveryFrame();
};

void TestSymbolLibrary::sharedPrimitivesBuild() {
    auto& lib = SymbolLibrary::instance();
    lib.loadAll();
    auto check = lib.createAs<MovieClip>("CheckClip");
    QVERIFY(check);
    QCOMPARE(check->totalFrames(), 2);
    // A new clip stands on frame 1, where "check" is absent. The label "on" must lead to the frame
    // that holds it.
    QVERIFY(!check->getChildByName("check"));
    check->gotoAndStop("on");
    QVERIFY(check->getChildByName("check"));
    auto round = lib.createAs<MovieClip>("RoundButton");
    auto tf = round->getChildAs<TextField>("tf");
    QCOMPARE(tf->text(), QString("확인"));
    QVERIFY(!tf->mouseEnabled());
    QCOMPARE(*tf->defaultTextFormat().color, 0xFFFFFFu);
    auto button = lib.createAs<SimpleButton>("TextButton");
    // The last comparison is between pointers: the over face is the very object used for the up
    // face.
    QVERIFY(button && button->hitTestState() && button->overState() == button->upState());
    // Every create is a new tree.
    QVERIFY(lib.create("Panel") != lib.create("Panel"));
}

void TestSymbolLibrary::registrationPointCentresTheButton() {
    auto round = SymbolLibrary::instance().createAs<MovieClip>("RoundButton");
    round->setPosition(375, 600);
    // The registration point lies in the middle of the 240 x 90 button, so the left edge is 375 -
    // 120 = 255 and the top is 600 - 45 = 555.
    QCOMPARE(round->getBounds(nullptr), QRectF(255, 555, 240, 90));
    round->setScale(0.9); // a press shrinks it about its middle
    // At 0.9 the button is 216 x 81, and the centre holds only because scaling works about the
    // registration point. With that point in a corner the centre would move.
    QCOMPARE(round->getBounds(nullptr).center(), QPointF(375, 600));
}

void TestSymbolLibrary::nestedSymbolsAndMasks() {
    auto& lib = SymbolLibrary::instance();
    // CheckClip must already be loaded here, because a load refuses a reference to an unknown
    // symbol. The mask is given by name and refers to a sibling declared before the container.
    lib.loadJson(R"({"symbols": {"TestList": {"children": [
        {"kind": "rect", "name": "viewMask", "w": 100, "h": 50, "fill": "#000000"},
        {"kind": "container", "name": "content", "mask": "viewMask", "children": [
            {"kind": "symbol", "name": "c1", "symbol": "CheckClip", "frame": 2, "y": 30,
             "filters": [{"type": "dropShadow", "distance": 2}, {"type": "grey"}]}]}]}}})",
                 "test-list.json");
    auto list = lib.createAs<Sprite>("TestList");
    auto content = list->getChildAs<Sprite>("content");
    // Compares identity, so the mask has to be the rect in this same tree and not another one
    // built from the same definition.
    QCOMPARE(content->mask(), list->getChildByName("viewMask"));
    auto c1 = content->getChildAs<MovieClip>("c1");
    QCOMPARE(c1->currentFrame(), 2);
    QCOMPARE(c1->y(), 30.0);
    QCOMPARE(int(c1->filters().size()), 2);
}

// Each message is only a fragment that the error must contain, so a row may leave out the start or
// the end of the full text. Child indexes in the paths count from 0.
void TestSymbolLibrary::malformedFilesFailWithFileAndField_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    QTest::newRow("not json") << QByteArray("{oops") << "bad.json: not JSON";
    QTest::newRow("no symbols") << QByteArray("{}") << "bad.json: symbols: missing";
    QTest::newRow("bad colour") << QByteArray(R"({"symbols":{"B":{"children":[{"kind":"rect","w":1,"h":1,"fill":"red"}]}}})")
                                << "bad.json: symbols.B.children[0].fill: expected a colour";
    QTest::newRow("missing size") << QByteArray(R"({"symbols":{"B":{"children":[{"kind":"text","w":10}]}}})")
                                  << "bad.json: symbols.B.children[0].h: missing";
    QTest::newRow("unknown kind") << QByteArray(R"({"symbols":{"B":{"children":[{"kind":"star"}]}}})")
                                  << "bad.json: symbols.B.children[0].kind: expected rect";
    QTest::newRow("bad base") << QByteArray(R"({"symbols":{"B":{"base":"widget"}}})") << "bad.json: symbols.B.base";
    QTest::newRow("button without up") << QByteArray(R"({"symbols":{"B":{"base":"button","faces":{}}}})")
                                       << "bad.json: symbols.B.faces.up: missing";
    QTest::newRow("unknown filter") << QByteArray(R"({"symbols":{"B":{"children":[{"kind":"rect","w":1,"h":1,"filters":[{"type":"sepia"}]}]}}})")
                                    << "bad.json: symbols.B.children[0].filters[0].type: expected glow";
    // B is defined, so the reference itself resolves. It is the limit on depth that stops it,
    // without which building B would never end.
    QTest::newRow("self nesting") << QByteArray(R"({"symbols":{"B":{"children":[{"kind":"symbol","symbol":"B"}]}}})")
                                  << "too deep";
    // The loop runs B, C, a container inside C, then B again, so the depth must be followed
    // through plain containers as well as direct children.
    QTest::newRow("nesting in a loop") << QByteArray(R"({"symbols":{"B":{"children":[{"kind":"symbol","symbol":"C"}]},
                                                        "C":{"children":[{"kind":"container","children":[{"kind":"symbol","symbol":"B"}]}]}}})")
                                       << "too deep";
    // A chain with no loop: B holds S1, each of S1 to S24 holds the next, and S25 holds a rect.
    // These 26 nested symbols must exceed the limit by depth alone.
    QTest::newRow("nesting past the limit") << [] {
        QByteArray json = R"({"symbols":{"B":{"children":[{"kind":"symbol","symbol":"S1"}]})";
        for (int i = 1; i < 25; ++i) json += QStringLiteral(R"(,"S%1":{"children":[{"kind":"symbol","symbol":"S%2"}]})").arg(i).arg(i + 1).toUtf8();
        return json + R"(,"S25":{"children":[{"kind":"rect","w":1,"h":1}]}}})";
    }() << "too deep";
    // JSON numbers are doubles, so the range must be checked before the conversion; turning 1e20
    // into an int is undefined behaviour in C++.
    QTest::newRow("frame count past int") << QByteArray(R"({"symbols":{"C":{"base":"clip","frames":1e20}}})")
                                          << "bad.json: symbols.C.frames: expected a whole number";
    QTest::newRow("fractional maxChars") << QByteArray(R"({"symbols":{"B":{"children":[{"kind":"text","w":1,"h":1,"maxChars":2.5}]}}})")
                                         << "children[0].maxChars: expected a whole number";
    // Frames count from 1, so a span of [0, 0] lies before the first one.
    QTest::newRow("span before frame 1") << QByteArray(R"({"symbols":{"C":{"base":"clip","frames":2,"children":[{"kind":"rect","w":1,"h":1,"frames":[0,0]}]}}})")
                                         << "children[0].frames: expected [first, last]";
    QTest::newRow("frames outside a clip") << QByteArray(R"({"symbols":{"B":{"children":[{"kind":"rect","w":1,"h":1,"frames":[1,2]}]}}})")
                                           << "children[0].frames: only children of a \"clip\"";
}

void TestSymbolLibrary::malformedFilesFailWithFileAndField() {
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    try {
        SymbolLibrary::instance().loadJson(json, "bad.json");
        QFAIL("no error");
    } catch (const SymbolError& e) {
        QVERIFY2(QString(e.what()).contains(message), e.what());
    }
    // A load that throws registers nothing, even where B is well formed in itself, as in the loop
    // row. A leftover B would also stay in the shared library for the next rows.
    QVERIFY(!SymbolLibrary::instance().has("B"));
}

void TestSymbolLibrary::unknownClassGivesNull() {
    // Has to be set before the call that warns. It swallows the expected message and fails the
    // test if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no symbol named"));
    QVERIFY(!SymbolLibrary::instance().create("NoSuchSymbol"));
}

// A symbol naming one that does not exist stops the load naming the file and the field; within a set
// of files the named symbol may come from any file of the set.
void TestSymbolLibrary::missingNestedSymbolFailsAtLoad() {
    auto& lib = SymbolLibrary::instance();
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& json) {
        // The file is closed, and so flushed to disk, when it goes out of scope at the end of the
        // lambda, before loadFiles reads it.
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    write("uses.json", R"({"symbols":{"UsesLater":{"children":[{"kind":"symbol","name":"part","symbol":"DefinedLater"}]}}})");
    write("defines.json", R"({"symbols":{"DefinedLater":{"children":[{"kind":"rect","w":4,"h":4}]}}})");
    write("dangling.json", R"({"symbols":{"Dangling":{"children":[{"kind":"rect","w":1,"h":1},{"kind":"symbol","symbol":"NoSuchPart"}]}}})");

    // The file that uses the symbol comes before the one defining it, so references can be checked
    // only after the whole set has been read.
    lib.loadFiles({dir.filePath("uses.json"), dir.filePath("defines.json")});
    QVERIFY(lib.createAs<Sprite>("UsesLater")->getChildByName("part"));

    // The dangling reference is the second child, hence children[1]. The file appears in the
    // message with the path it was loaded by.
    const QString expected = dir.filePath("dangling.json") + ": symbols.Dangling.children[1].symbol: no symbol named \"NoSuchPart\"";
    try {
        lib.loadFiles({dir.filePath("dangling.json")});
        QFAIL("a dangling symbol loaded");
    } catch (const SymbolError& e) {
        QCOMPARE(QString(e.what()), expected);
    }
    QVERIFY(!lib.has("Dangling"));
    try {
        lib.loadJson(R"({"symbols":{"Dangling":{"children":[{"kind":"symbol","symbol":"NoSuchPart"}]}}})", "one.json");
        QFAIL("a dangling symbol loaded");
    } catch (const SymbolError& e) {
        QVERIFY2(QString(e.what()).startsWith("one.json: symbols.Dangling.children[0].symbol: no symbol named"), e.what());
    }
    QVERIFY(!lib.has("Dangling"));
}

// A frame's children are there once the clip shows it, the same objects each time it comes back; a
// fault in a frame's data (a broken library, here cleared under the clip) costs only what it holds.
void TestSymbolLibrary::clipFramesAreBuiltWhenShown() {
    auto& lib = SymbolLibrary::instance();
    // "always" has no span and shows on frames 1 to 3, "two" only on frame 2, "late" on 2 and 3.
    lib.loadJson(R"({"symbols": {"Steps": {"base": "clip", "frames": 3, "children": [
        {"kind": "rect", "name": "always", "w": 4, "h": 4},
        {"kind": "container", "name": "two", "frames": [2, 2], "children": [{"kind": "symbol", "symbol": "CheckClip", "name": "check"}]},
        {"kind": "text", "name": "late", "frames": [2, 3], "w": 40, "h": 20, "text": "late"}]}}})",
                 "steps.json");
    auto steps = lib.createAs<MovieClip>("Steps");
    QCOMPARE(steps->numChildren(), 1);
    steps->gotoAndStop(2);
    auto two = steps->getChildByName("two");
    QVERIFY(two && steps->getChildByName("late"));
    QCOMPARE(steps->getChildIndex(two.get()), 1); // stacked as declared
    QVERIFY(std::dynamic_pointer_cast<Sprite>(two)->getChildByName("check"));
    steps->gotoAndStop(3);
    QVERIFY(!steps->getChildByName("two"));
    steps->gotoAndStop(2);
    // The clip keeps a child that leaves the list and puts the same object back. The pointer held
    // in two also keeps that address from being reused by a new object.
    QCOMPARE(steps->getChildByName("two"), two);

    // The clip must be created before the clear, which removes Steps as well. Its frame 2 is first
    // built afterwards, when CheckClip is gone: the container stays empty and "late" is still
    // made.
    auto fresh = lib.createAs<MovieClip>("Steps");
    lib.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no symbol named \"CheckClip\""));
    fresh->gotoAndStop(2);
    QCOMPARE(fresh->getChildAs<Sprite>("two")->numChildren(), 0);
    QVERIFY(fresh->getChildByName("late"));
    lib.loadAll();
}

// The app's own symbols: each one builds, and so does every frame of every clip, without a warning
// (the load checks each definition once; this walks every tree the screens can get).
void TestSymbolLibrary::everySymbolBuildsOnEveryFrame() {
    auto& lib = SymbolLibrary::instance();
    // Drops what earlier tests loaded, so the app's symbols cannot lean on a test's definitions.
    lib.clear();
    lib.loadAll();
    QTest::failOnWarning(QRegularExpression(".*"));
    QStringList names;
    // Takes the names straight from the files and not from the library, so a symbol the load left
    // out shows up as a null from create.
    for (const QFileInfo& file : QDir(QStringLiteral(":/symbols")).entryInfoList({QStringLiteral("*.json")})) {
        QFile json(file.filePath());
        QVERIFY(json.open(QIODevice::ReadOnly));
        names += QJsonDocument::fromJson(json.readAll()).object().value(QStringLiteral("symbols")).toObject().keys();
    }
    // Without any names the loop below would pass without testing anything.
    QVERIFY(!names.isEmpty());
    for (const QString& name : names) {
        DisplayObjectPtr made = lib.create(name);
        QVERIFY2(made, qPrintable(name));
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(made)) {
            for (int frame = 1; frame <= clip->totalFrames(); ++frame) clip->gotoAndStop(frame);
        }
    }
}

// The include below is needed because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestSymbolLibrary)
#include "tst_SymbolLibrary.moc"
