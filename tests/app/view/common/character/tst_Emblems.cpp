/*
 * Checks which overlays a costume figure gets, where they sit and how they move, without waiting
 * in real time. A case first picks the phone or desktop form in ZelCtrl and only then builds an
 * overlay, a layer or a whole figure, because places, masks and motions depend on that form.
 * Timers run on the clock of the case's RunScope, and a RandomScope supplies the chance draws in a
 * fixed order and counts them. With both in hand, a test can say at which millisecond a motion
 * starts and prove that none is left after disposal.
 */
#include "app/consts/CostumeType.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/RandomScope.h"
#include "app/view/common/character/Character.h"
#include "app/view/common/character/emblem/ChaEmblem.h"
#include "app/view/common/character/emblem/Emblem2018.h"
#include "app/view/common/character/emblem/EmblemChristmas.h"
#include "app/view/common/character/emblem/EmblemKivo.h"
#include "app/view/common/character/emblem/EmblemPet.h"
#include "runtime/core/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "support/RunScope.h"

#include <QtTest>

using namespace zel;

namespace {

// The names come in the order in which the layer made its overlays, so the first one lies at the
// bottom.
QStringList namesOf(const ChaEmblem& layer) {
    QStringList names;
    for (const auto& emblem : layer.emblems()) names << emblem->name();
    return names;
}

// Sizes result from scaling and may be off in the last digits. The tolerance is absolute, so it
// also works for values around zero, where a relative comparison does not.
bool near(double a, double b) {
    return qAbs(a - b) < 1e-6;
}

} // namespace

// The costume figure and its emblem overlays: which overlay an id makes, where each sits on each
// stage, the 2018 overlay's motions and fading on the manual clock, and that disposal stops them.
class tst_Emblems : public QObject {
    Q_OBJECT

    std::unique_ptr<zeltest::RunScope> m_run;

    // Called before the object under test is built in each case; the form is shared state, and a
    // later change is not what these tests cover.
    void useForm(bool isMobile) { ZelCtrl::gi().isMobile = isMobile; }

private Q_SLOTS:
    // The drawings are loaded once for the whole program, before the first overlay needs them.
    void initTestCase() { rt::SymbolLibrary::instance().loadAll(); }
    // Qt Test calls init() and cleanup() around each data row, so each row starts with a new clock
    // and without timers from the row before.
    void init() { m_run = std::make_unique<zeltest::RunScope>(); }
    // The old scope has to be gone before the next is made. Left to the assignment in init(), the
    // new scope would be built first and the old one destroyed after it.
    void cleanup() { m_run.reset(); }

    // The rows sit on the edges of the id ranges. Badges take 10 to 19 and show frame id - 9 (19
    // gives 10); pets take 20 to 29 and show frame id - 19 (29 gives 10). The frame column is not
    // looked at for the other ids.
    void anIdMakesItsOverlayOrNothing_data() {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("made");
        QTest::addColumn<int>("frame");
        QTest::newRow("0") << 0u << "" << 0;
        QTest::newRow("5") << 5u << "" << 0;
        QTest::newRow("6 Christmas") << 6u << "EmblemChristmas" << 0;
        QTest::newRow("7 2018") << 7u << "Emblem2018" << 0;
        QTest::newRow("8 2018 fading") << 8u << "Emblem2018" << 0;
        QTest::newRow("9") << 9u << "" << 0;
        QTest::newRow("10 first badge") << 10u << "EmblemKivo" << 1;
        QTest::newRow("19 last badge") << 19u << "EmblemKivo" << 10;
        QTest::newRow("20 first pet") << 20u << "EmblemPet" << 1;
        QTest::newRow("29 last pet") << 29u << "EmblemPet" << 10;
        QTest::newRow("30") << 30u << "" << 0;
    }
    void anIdMakesItsOverlayOrNothing() {
        QFETCH(uint, id);
        QFETCH(QString, made);
        QFETCH(int, frame);
        useForm(true);
        ChaEmblem layer;
        layer.makeEmblem(id);
        QCOMPARE(namesOf(layer), made.isEmpty() ? QStringList{} : QStringList{made});
        QCOMPARE(layer.numChildren(), made.isEmpty() ? 0 : 1);
        // value(0) gives a null pointer for an empty layer, and the cast of null is null, so the
        // rows that make nothing simply skip these blocks.
        if (const auto* pet = dynamic_cast<EmblemPet*>(layer.emblems().value(0).get())) {
            QCOMPARE(pet->petMc()->currentFrame(), frame);
            // A pet has one clip for each direction, and both must show the same animal whichever
            // is visible.
            QCOMPARE(pet->petMcRight()->currentFrame(), frame);
        }
        if (const auto* badge = dynamic_cast<EmblemKivo*>(layer.emblems().value(0).get())) {
            QCOMPARE(badge->firstMc()->currentFrame(), frame);
            QCOMPARE(badge->secondMc()->currentFrame(), frame);
        }
        // Ids 7 and 8 make the same class; the fading mode is what tells them apart.
        if (const auto* y2018 = dynamic_cast<Emblem2018*>(layer.emblems().value(0).get()))
            QCOMPARE(y2018->remain3Mode(), id == EmblemItem::EMBLEM_2018_ALPHA);
    }

    void aBadgeOnThePhoneTellsTheScreen_data() {
        QTest::addColumn<bool>("isMobile");
        QTest::addColumn<uint>("id");
        QTest::addColumn<bool>("told");
        QTest::newRow("phone badge") << true << 13u << true;
        QTest::newRow("desktop badge") << false << 13u << false;
        QTest::newRow("phone pet") << true << 23u << false;
    }
    void aBadgeOnThePhoneTellsTheScreen() {
        QFETCH(bool, isMobile);
        QFETCH(uint, id);
        QFETCH(bool, told);
        useForm(isMobile);
        auto screen = std::make_shared<rt::Sprite>();
        auto layer = std::make_shared<ChaEmblem>();
        // The layer joins the screen before the badge is made, since the event is sent during
        // makeEmblem() and has to travel up to the parent. Added afterwards, the screen would hear
        // nothing.
        screen->addChild(layer);
        int heard = 0;
        screen->addEventListener(EmblemItem::EVENT_KIVO, [&heard](rt::Event&) { ++heard; });
        layer->makeEmblem(id, EmblemItem::STAGE_COMMU_ROW);
        // Only whether the screen was told matters here, not how often.
        QCOMPARE(heard > 0, told);
    }

    void theChristmasTreeStaysOffSmallStages_data() {
        QTest::addColumn<bool>("isMobile");
        QTest::addColumn<uint>("stage");
        QTest::addColumn<bool>("shows");
        QTest::newRow("phone comment") << true << EmblemItem::STAGE_COMMU_COMMENT << false;
        QTest::newRow("desktop comment") << false << EmblemItem::STAGE_COMMU_COMMENT << false;
        QTest::newRow("desktop ranking") << false << EmblemItem::STAGE_RANK << false;
        // Ranking is a small stage on the desktop only; on the phone the same stage shows the
        // tree.
        QTest::newRow("phone ranking") << true << EmblemItem::STAGE_RANK << true;
    }
    void theChristmasTreeStaysOffSmallStages() {
        QFETCH(bool, isMobile);
        QFETCH(uint, stage);
        QFETCH(bool, shows);
        useForm(isMobile);
        ChaEmblem layer;
        layer.makeEmblem(EmblemItem::CHRISTMAS, stage);
        // The overlay is made and put in the layer on each of these stages; where the tree must
        // not show, it just stays without children.
        QCOMPARE(layer.emblems().size(), 1);
        const auto& tree = layer.emblems().first();
        QVERIFY(tree->parent() == &layer);
        QCOMPARE(tree->numChildren() > 0, shows);
        if (shows) {
            // Only the phone ranking row gets here, so the numbers are that stage's size and
            // place.
            QVERIFY(near(tree->width(), 105) && near(tree->height(), 124));
            QCOMPARE(QPointF(tree->x(), tree->y()), QPointF(109, -12));
        }
    }

    // A few cells of the phone and desktop tables, one of each kind of entry.
    void eachOverlayTakesItsStagesPlace_data() {
        // A place is written as x, y, width, height. A mirrored overlay is turned by 180 degrees
        // about its vertical axis, and its x and y are those of the turned object.
        QTest::addColumn<bool>("isMobile");
        QTest::addColumn<uint>("id");
        QTest::addColumn<uint>("stage");
        QTest::addColumn<QRectF>("place");
        QTest::addColumn<bool>("isTurned");
        QTest::newRow("phone main menu 2018") << true << 7u << 1u << QRectF(376, 293, 82, 78) << false;
        QTest::newRow("desktop main menu 2018 mirrored") << false << 7u << 1u << QRectF(407, 631, 77, 73) << true;
        QTest::newRow("desktop post view Christmas mirrored") << false << 6u << 3u << QRectF(161, -98, 251, 296) << true;
        QTest::newRow("phone writing 2018") << true << 7u << 7u << QRectF(58, 183, 51, 44) << false;
        QTest::newRow("desktop board row Christmas") << false << 6u << 4u << QRectF(-9, -22, 85, 100) << false;
    }
    void eachOverlayTakesItsStagesPlace() {
        QFETCH(bool, isMobile);
        QFETCH(uint, id);
        QFETCH(uint, stage);
        QFETCH(QRectF, place);
        QFETCH(bool, isTurned);
        useForm(isMobile);
        ChaEmblem layer;
        layer.makeEmblem(id, stage);
        const auto& overlay = layer.emblems().first();
        // Place and turn are compared first, because the lines below undo the turn to measure the
        // size.
        QCOMPARE(QPointF(overlay->x(), overlay->y()), place.topLeft());
        QCOMPARE(overlay->rotationY(), isTurned ? 180.0 : 0.0);
        // Measured unturned and at rest (a beating heart or a turning head changes the bounds).
        overlay->setRotationY(0);
        if (auto* y2018 = dynamic_cast<Emblem2018*>(overlay.get())) {
            y2018->head()->gotoAndStop(1);
            y2018->heartMc()->gotoAndStop(1);
        }
        // near() only yields true or false, so the measured size is added to the message to make a
        // failing row readable.
        QVERIFY2(near(overlay->width(), place.width()) && near(overlay->height(), place.height()),
                 qPrintable(QStringLiteral("%1 x %2").arg(overlay->width()).arg(overlay->height())));
    }

    void aPetFacesRightWhereTheStageSays_data() {
        QTest::addColumn<bool>("isMobile");
        QTest::addColumn<uint>("stage");
        QTest::addColumn<QRectF>("place");
        QTest::addColumn<bool>("facesRight");
        QTest::newRow("desktop study") << false << 2u << QRectF(232, 910, 49, 64.8) << true;
        QTest::newRow("desktop board list") << false << 5u << QRectF(382, 205, 26, 34.4) << false;
        QTest::newRow("phone ranking") << true << 8u << QRectF(123, 83, 42.8, 56.7) << false;
    }
    void aPetFacesRightWhereTheStageSays() {
        QFETCH(bool, isMobile);
        QFETCH(uint, stage);
        QFETCH(QRectF, place);
        QFETCH(bool, facesRight);
        useForm(isMobile);
        // Built directly, without a layer, since only the pet's own two clips are of interest.
        EmblemPet pet(EmblemItem::DOG_CORGI, stage);
        // Turning is done by showing one clip and hiding the other. Both get the same place and
        // size, so a pet does not jump or shrink with its direction.
        QCOMPARE(pet.petMc()->visible(), !facesRight);
        QCOMPARE(pet.petMcRight()->visible(), facesRight);
        for (const auto& clip : {pet.petMc(), pet.petMcRight()}) {
            QCOMPARE(QPointF(clip->x(), clip->y()), place.topLeft());
            QVERIFY(near(clip->width(), place.width()) && near(clip->height(), place.height()));
        }
    }

    void aPlacedBadgeKeepsOnlyItsFirstDrawing_data() {
        QTest::addColumn<bool>("isMobile");
        QTest::addColumn<uint>("stage");
        QTest::addColumn<bool>("isPlaced");
        QTest::newRow("phone board list") << true << 5u << true;
        QTest::newRow("desktop ranking") << false << 8u << true;
        QTest::newRow("phone study") << true << 2u << false;
        QTest::newRow("no stage") << false << 0u << false;
    }
    void aPlacedBadgeKeepsOnlyItsFirstDrawing() {
        QFETCH(bool, isMobile);
        QFETCH(uint, stage);
        QFETCH(bool, isPlaced);
        useForm(isMobile);
        // Both drawings exist after construction. On a stage with a place of its own the second is
        // taken off the badge, though it can still be reached through secondMc(); otherwise both
        // stay.
        EmblemKivo badge(EmblemItem::KIVO_GS_1, stage);
        QVERIFY(badge.firstMc()->parent() == &badge);
        QCOMPARE(badge.secondMc()->parent() == &badge, !isPlaced);
        // Only the phone board list row uses stage 5, so width 52 and x 104 belong to it.
        if (stage == 5u) QVERIFY(near(badge.firstMc()->width(), 52) && near(badge.firstMc()->x(), 104));
    }

    void the2018OverlayIsStillOffThePhonesMainMenu_data() {
        QTest::addColumn<uint>("stage");
        QTest::newRow("board row") << EmblemItem::STAGE_COMMU_ROW;
        QTest::newRow("study") << EmblemItem::STAGE_STUDY;
        QTest::newRow("no stage") << 0u;
    }
    void the2018OverlayIsStillOffThePhonesMainMenu() {
        QFETCH(uint, stage);
        useForm(true);
        // The script is empty because no draw is expected; the count at the end would show one.
        zeltest::RandomScope random(std::vector<double>{});
        // Compared with a count taken beforehand, since the run may have timers of its own.
        const int timersBefore = m_run->clock().pendingTimerCount();
        Emblem2018 overlay(stage);
        QVERIFY(!overlay.hasMotion() && !overlay.isRunning());
        QCOMPARE(m_run->clock().pendingTimerCount(), timersBefore);
        // Twenty seconds would cover four heart checks, one every 5 seconds, and two head checks,
        // one every 9, if the overlay had motion.
        m_run->advance(20000);
        QVERIFY(!overlay.heartMc()->isPlaying() && !overlay.head()->isPlaying());
        QCOMPARE(overlay.head()->currentFrame(), 1);
        QCOMPARE(random.taken(), 0);
    }

    void the2018OverlayMovesByChance_data() {
        QTest::addColumn<bool>("isMobile");
        QTest::addColumn<uint>("stage");
        QTest::newRow("phone main menu") << true << EmblemItem::STAGE_FRONT;
        QTest::newRow("desktop comment") << false << EmblemItem::STAGE_COMMU_COMMENT;
    }
    void the2018OverlayMovesByChance() {
        QFETCH(bool, isMobile);
        QFETCH(uint, stage);
        useForm(isMobile);
        // Draws in time order: head at 0, heart at 5000, head at 9000, hearts at 10000 and 15000, head at
        // 18000 (and the heart at 20000 draws 0 once the script is out).
        zeltest::RandomScope random(std::vector<double>{0.5, 0.7, 0.9, 0.69, 0.95, 0.89});
        // The script must be in place before the overlay is built, as the head takes its first
        // draw (0.5) during construction. The first heartbeat takes none.
        Emblem2018 overlay(stage);
        QVERIFY(overlay.hasMotion());
        // At once: the heart beats and the head turns.
        QVERIFY(overlay.heartMc()->isPlaying());
        QVERIFY(overlay.head()->isPlaying() && overlay.isHeadTurned());
        QCOMPARE(overlay.head()->currentLabel(), QStringLiteral("doMotion"));
        m_run->advance(4999);
        QVERIFY(!overlay.heartMc()->isPlaying() && !overlay.head()->isPlaying());
        // Once turned, the head rests on this frame. It is kept to show below that a draw which
        // fails leaves the head turned and does not send it back.
        const int turnedFrame = overlay.head()->currentFrame();
        QCOMPARE(overlay.heartMc()->currentFrame(), overlay.heartMc()->totalFrames());
        m_run->advance(1); // 5000: 0.7 is no beat
        // The draws probe both sides of each limit: the heart beats at 0.69 but not at 0.7, the
        // head moves at 0.89 but not at 0.9.
        QVERIFY(!overlay.heartMc()->isPlaying());
        m_run->advance(4000); // 9000: 0.9 is no turn
        QVERIFY(!overlay.head()->isPlaying());
        QCOMPARE(overlay.head()->currentFrame(), turnedFrame);
        m_run->advance(1000); // 10000: 0.69 beats
        QVERIFY(overlay.heartMc()->isPlaying());
        // A new beat starts over from the first frame, although the heart had stopped on its last
        // one.
        QCOMPARE(overlay.heartMc()->currentFrame(), 1);
        m_run->advance(8000); // 15000: 0.95 no beat; 18000: 0.89 turns back
        // A successful draw moves the head the other way from where it rests, so the second one
        // plays "backMotion" and clears the turned state.
        QVERIFY(overlay.head()->isPlaying() && !overlay.isHeadTurned());
        QCOMPARE(overlay.head()->currentLabel(), QStringLiteral("backMotion"));
        m_run->advance(2000);
        QCOMPARE(overlay.head()->currentFrame(), overlay.head()->totalFrames());
        // By now 20000 ms have passed. The head drew at 0, 9000 and 18000 and the heart at 5000,
        // 10000, 15000 and 20000: seven draws, one more than the script holds.
        QCOMPARE(random.taken(), 7);
    }

    void theFadingOverlayDimsAndComesBack() {
        useForm(true);
        ChaEmblem layer;
        layer.makeEmblem(EmblemItem::EMBLEM_2018_ALPHA, EmblemItem::STAGE_COMMU_ROW);
        const auto& overlay = layer.emblems().first();
        // The overlay keeps full strength for the first three seconds.
        m_run->advance(3000);
        QCOMPARE(overlay->alpha(), 1.0);
        // Down to half, in steps of a tenth of the way, ending on 0.5 itself.
        double last = 1;
        int frames = 0;
        // The exact comparison is fine because the fade ends on the constant itself. The limit of
        // 100 keeps the loop from running forever if it did not.
        while (overlay->alpha() != Emblem2018::MIN_ALPHA && frames < 100) {
            // About one frame at 60 frames a second, so the number of rounds is roughly the number
            // of fading steps.
            m_run->advance(17);
            ++frames;
            QVERIFY(overlay->alpha() <= last && overlay->alpha() >= Emblem2018::MIN_ALPHA);
            last = overlay->alpha();
        }
        QVERIFY2(frames > 10 && frames < 30, qPrintable(QString::number(frames)));
        // At once back up to 1.
        frames = 0;
        while (overlay->alpha() != 1.0 && frames < 100) {
            m_run->advance(17);
            ++frames;
            // last still holds the lowest value from the first loop, so the way back up is checked
            // from its very first step.
            QVERIFY(overlay->alpha() >= last);
            last = overlay->alpha();
        }
        QVERIFY(frames > 10 && frames < 30);
        // It rests at 1 for two seconds, then dims again.
        m_run->advance(1950);
        QCOMPARE(overlay->alpha(), 1.0);
        // 1950 and 2050 ms lie 50 ms on either side of the two second rest, which leaves room for
        // the last frame of the rise.
        m_run->advance(100);
        QVERIFY(overlay->alpha() < 1.0);
    }

    void emblemTextsAreMadeFromTheLastId_data() {
        QTest::addColumn<QString>("emblems");
        QTest::addColumn<QStringList>("made");
        // The text is read from its end: 20 is made first and lies below, 7 is made last and lies
        // on top. So the id named first ends up in front.
        QTest::newRow("2018 over a pet") << "7,20" << QStringList{"EmblemPet", "Emblem2018"};
        QTest::newRow("null") << QString() << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        // The unknown id is passed over and does not stop the ids before it in the text from being
        // made.
        QTest::newRow("an unknown id between") << "20,99,6" << QStringList{"EmblemChristmas", "EmblemPet"};
    }
    void emblemTextsAreMadeFromTheLastId() {
        QFETCH(QString, emblems);
        QFETCH(QStringList, made);
        useForm(true);
        Character figure;
        figure.setEmblems(emblems, EmblemItem::STAGE_FRONT);
        QCOMPARE(namesOf(*figure.emblem()), made);
        // The later made lies on top.
        for (qsizetype i = 0; i < made.size(); ++i)
            QCOMPARE(figure.emblem()->getChildIndex(figure.emblem()->emblems().at(i).get()), static_cast<int>(i));
        // The overlays lie above the costume.
        QVERIFY(figure.getChildIndex(figure.emblem().get()) > figure.getChildIndex(figure.costume().get()));
    }

    void theCostumeFollowsTheServicesFullCostume_data() {
        QTest::addColumn<uint>("type");
        QTest::addColumn<bool>("isHanbok");
        QTest::newRow("normal") << 0u << false;
        QTest::newRow("hanbok") << CostumeType::HANBOK << true;
    }
    void theCostumeFollowsTheServicesFullCostume() {
        QFETCH(uint, type);
        QFETCH(bool, isHanbok);
        useForm(true);
        // Set before the figure is built, because the constructor already decides which of the two
        // costumes stays.
        ZelCtrl::gi().fullCostumeType = type;
        Character figure(true);
        const auto& kept = isHanbok ? figure.chaHanbokMc() : figure.chaMc();
        const auto& dropped = isHanbok ? figure.chaMc() : figure.chaHanbokMc();
        QCOMPARE(figure.costume(), kept);
        QVERIFY(kept->parent() == &figure && kept->visible());
        // The costume not in use is taken off the figure but not destroyed, so it can still be
        // asked for its parent.
        QVERIFY(!dropped->parent());
        // The constructor's true mirrors the costume, which shows as half a turn about the
        // vertical axis.
        QCOMPARE(kept->rotationY(), 180.0);
        figure.setCha(3);
        QCOMPARE(kept->currentFrame(), 3);
    }

    void theMaskCutsThePhoneFigureAndSmallDesktopStages_data() {
        QTest::addColumn<bool>("isMobile");
        QTest::addColumn<uint>("stage");
        QTest::addColumn<bool>("masked");
        QTest::newRow("phone") << true << EmblemItem::STAGE_FRONT << true;
        QTest::newRow("desktop main menu") << false << EmblemItem::STAGE_FRONT << false;
        QTest::newRow("desktop ranking") << false << EmblemItem::STAGE_RANK << true;
        QTest::newRow("desktop comment") << false << EmblemItem::STAGE_COMMU_COMMENT << true;
    }
    void theMaskCutsThePhoneFigureAndSmallDesktopStages() {
        QFETCH(bool, isMobile);
        QFETCH(uint, stage);
        QFETCH(bool, masked);
        useForm(isMobile);
        Character figure;
        // Before an emblem is set, the form alone decides whether the mask shows.
        QCOMPARE(figure.chaMask()->visible(), isMobile);
        figure.setEmblems(QStringLiteral("21"), stage);
        // On the desktop the stage decides: ranking and comments cut the costume, the main menu
        // does not. The phone cuts it on the main menu too.
        QCOMPARE(figure.costume()->mask() == figure.chaMask(), masked);
        // An overlay may ask for the mask itself.
        rt::Event request(Character::EVENT_REQUEST_MASK, true);
        // The event is made to bubble, so it climbs from the overlay through the layer to the
        // figure. In the desktop main menu row this is what puts the mask on; in the other rows it
        // stays as it was.
        figure.emblem()->emblems().first()->dispatchEvent(request);
        QCOMPARE(figure.costume()->mask(), figure.chaMask());
    }

    void theMaskFollowsTheCostumesSizeAndPlace() {
        useForm(true);
        Character figure;
        // Natural sizes are read before setSizeMc(), as the expected values below are worked out
        // from them.
        const double natural = figure.chaMc()->width();
        const double maskNatural = figure.chaMask()->width();
        QVERIFY(natural > 0);
        figure.setSizeMc(natural / 2, 150);
        // The ratio comes from the width alone. The mask takes it in both directions, so the
        // height of 150 does not distort it.
        QCOMPARE(figure.sizeRatio(), 0.5);
        QCOMPARE(figure.chaMask()->scaleX(), 0.5);
        QCOMPARE(figure.chaMask()->scaleY(), 0.5);
        // The other costume is sized along with the one in use, and placed with it further down.
        QVERIFY(near(figure.chaHanbokMc()->width(), natural / 2));
        figure.setPositionMc(100, 200);
        const double maskWidth = maskNatural / 2;
        // The mask is centred on the costume's x and then moved left by half of what it is wider.
        // With a costume 40 wide and a mask 60 wide that is 100 - 30 - 10 = 60.
        QVERIFY(near(figure.chaMask()->x(), 100 - maskWidth / 2 - (maskWidth - natural / 2) / 2));
        QVERIFY(near(figure.chaMask()->y(), 200 - 0.66 * figure.chaMask()->height()));
        QCOMPARE(QPointF(figure.chaHanbokMc()->x(), figure.chaHanbokMc()->y()), QPointF(100, 200));
        // The shift is added to the place set before: 200 + 12 = 212.
        figure.addAdminPosY(12);
        QCOMPARE(figure.costume()->y(), 212.0);
    }

    void disposingStopsEveryTimer() {
        useForm(false);
        // Each draw of 0.1 is below both limits, so each check starts a motion and leaves as much
        // as possible for disposal to stop.
        zeltest::RandomScope random(std::vector<double>(50, 0.1));
        auto screen = std::make_shared<rt::Sprite>();
        auto figure = std::make_shared<Character>();
        screen->addChild(figure);
        const int timersBefore = m_run->clock().pendingTimerCount();
        figure->setEmblems(QStringLiteral("8,7,20,10,6"), EmblemItem::STAGE_STUDY);
        // These pointers keep the two overlays alive after the figure has let them go, so their
        // state can still be read after dispose().
        QList<std::shared_ptr<Emblem2018>> moving;
        for (const auto& emblem : figure->emblem()->emblems())
            if (auto y2018 = std::dynamic_pointer_cast<Emblem2018>(emblem)) moving << y2018;
        QCOMPARE(moving.size(), 2);
        m_run->advance(3100); // fading has begun
        QVERIFY(moving[0]->isRunning() && moving[1]->isRunning());
        QVERIFY(m_run->clock().pendingTimerCount() > timersBefore);
        figure->dispose();
        // Back to exactly the count from before the emblems were set; one timer left running would
        // show here.
        QCOMPARE(m_run->clock().pendingTimerCount(), timersBefore);
        for (const auto& y2018 : moving) {
            QVERIFY(!y2018->isRunning());
            QVERIFY(!y2018->head()->isPlaying() && !y2018->heartMc()->isPlaying());
            QCOMPARE(y2018->numChildren(), 0);
        }
        QVERIFY(figure->emblem()->emblems().isEmpty());
        QVERIFY(!figure->parent() && figure->numChildren() == 0);
        // A check that survived would take a draw within the next 30 seconds, so an unchanged
        // count confirms from the other side that the motions have ended.
        const int drawn = random.taken();
        m_run->advance(30000);
        QCOMPARE(random.taken(), drawn);
    }
};

QTEST_MAIN(tst_Emblems)
#include "tst_Emblems.moc"
