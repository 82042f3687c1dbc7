/*
 * Follows the sounds of a study's words from loading to the announcement that a play is over.
 * addWave() loads the sounds of the wave in ZelCtrl's deckWave; findPlay() plays a word by its
 * index or, with nothing ready, asks SoundNmCheck.aspx for a sound; SOUND_COMPLETE announces the
 * end. SoundFixture puts in a silent backend with set lengths and notes the clock at each
 * announcement, so the tests can compare exact times. WaveSounds, ZelCtrl and the backend are
 * shared, so each test builds its own fixture first.
 */
#include "app/consts/UrlList.h"
#include "support/StudyFixture.h"
#include "runtime/services/SilentSoundBackend.h"

#include <QtTest>

using namespace zel;
using zeltest::StudyFixture;

namespace {

// A wave card with a sound of its own name.
WordCardPtr soundCard(uint wIdx, const QString& sound) {
    // The index is what findPlay() is called with, the sound is the name of its file. An empty
    // name leaves the address empty too, which makes a word without a sound.
    auto c = zeltest::card(wIdx, QStringLiteral("D2"));
    c->soundIdx = sound;
    c->soundUrl = sound.isEmpty() ? QString() : WordCardData::getSoundUrl(sound);
    return c;
}

struct SoundFixture : StudyFixture {
    SoundFixture() : StudyFixture({}) {
        // The backend member is already made when this body runs, because members with
        // initialisers are set up before it.
        rt::SoundBackend::setInstance(backend);
        for (const char* name : {"s1", "s2", "s3", "long", "found"})
            service.reply(QString::fromLatin1(name) + QStringLiteral(".mp3"), QByteArray("mp3 bytes"));
        // Lengths are in milliseconds and belong to the full sound address, so the name has to go
        // through getSoundUrl() just as it does for a card.
        backend->setLength(WordCardData::getSoundUrl(QStringLiteral("s1")), 1200);
        backend->setLength(WordCardData::getSoundUrl(QStringLiteral("s2")), 800);
        backend->setLength(WordCardData::getSoundUrl(QStringLiteral("long")), 5000);
        backend->setLength(WordCardData::getSoundUrl(QStringLiteral("found")), 1500);
        WaveSounds::gi().addEventListener(
            WaveSounds::SOUND_COMPLETE, [this](rt::Event&) { completions.append(clock->now()); });
        ZelCtrl::gi().isFirstWave = true;
    }
    // Takes the backend out again, so that the shared instance does not carry over into the next
    // test.
    ~SoundFixture() { rt::SoundBackend::setInstance({}); }

    void wave(const WordCardList& cards) {
        // The deck has to be in place before addWave(), which takes no cards itself and works from
        // this list.
        ZelCtrl::gi().deckWave = std::make_shared<WordCardList>(cards);
        WaveSounds::gi().addWave();
    }

    std::shared_ptr<rt::SilentSoundBackend> backend = std::make_shared<rt::SilentSoundBackend>();
    QList<qint64> completions; // the clock's time of each completion
};

} // namespace

// The word sounds of a study: each wave's sounds loaded once, and every play of a word announced
// exactly once, from its end, its fallback or the lookup on the service.
class tst_WaveSounds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachWordOfTheStudyIsLoadedOnce() {
        SoundFixture f;
        // Word 1 comes twice and word 4 has no sound, so only 1 and 2 are taken in.
        f.wave({soundCard(1, "s1"), soundCard(2, "s2"), soundCard(1, "s1"), soundCard(4, "")});
        QCOMPARE(WaveSounds::gi().overlapCheck(), (QList<uint>{1, 2}));
        // Already true before f.run() moves the clock on, so it does not wait for the sounds to be
        // ready to play.
        QVERIFY(ZelCtrl::gi().isSoundLoadComplete);
        // Word 2 is known from the wave before, so only s3 is new; the requests below show s2
        // fetched once.
        f.wave({soundCard(2, "s2"), soundCard(3, "s3")});
        QCOMPARE(WaveSounds::gi().overlapCheck(), (QList<uint>{1, 2, 3}));
        f.run();
        QCOMPARE(f.service.requests, (QStringList{"s1.mp3", "s2.mp3", "s3.mp3"}));
        WaveSounds::gi().init();
        QVERIFY(WaveSounds::gi().soundDataList().isEmpty());
    }

    void aReviewWaveLoadsOnlyAsTheFirstWave_data() {
        QTest::addColumn<bool>("firstWave");
        QTest::addColumn<int>("loads");
        QTest::newRow("first wave") << true << 1;
        QTest::newRow("after the first wave") << false << 0;
    }
    void aReviewWaveLoadsOnlyAsTheFirstWave() {
        QFETCH(bool, firstWave);
        QFETCH(int, loads);
        SoundFixture f;
        ZelCtrl::gi().waveType = ZelCtrl::WAVE_REVIEW;
        ZelCtrl::gi().isFirstWave = firstWave;
        // Cleared first, so that the check below shows addWave() setting it even when the wave
        // loads nothing.
        ZelCtrl::gi().isSoundLoadComplete = false;
        f.wave({soundCard(1, "s1")});
        QVERIFY(ZelCtrl::gi().isSoundLoadComplete);
        QCOMPARE(WaveSounds::gi().soundDataList().size(), loads);
    }

    void aPlayIsAnnouncedOnceAtItsEndOrAtTheFallback_data() {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<qint64>("at");
        QTest::newRow("ends first") << "s1" << qint64(1200);
        // The sound lasts 5000 ms, but the fallback announces it at 3000.
        QTest::newRow("longer than the fallback") << "long" << qint64(3000);
    }
    void aPlayIsAnnouncedOnceAtItsEndOrAtTheFallback() {
        QFETCH(QString, sound);
        QFETCH(qint64, at);
        SoundFixture f;
        f.wave({soundCard(1, sound)});
        f.run();
        // Taken after the loading has run, so the times count from the play alone.
        const qint64 start = f.clock->now();
        WaveSounds::gi().findPlay(1);
        // Long enough for both the end of the sound and the fallback to pass, so a second
        // announcement would be caught.
        f.run(6000);
        QCOMPARE(f.completions, QList<qint64>{start + at});
        QCOMPARE(f.backend->plays().size(), 1);
        QCOMPARE(f.backend->plays().first().volume, 1.0);
    }

    void aNewPlayTakesOverFromTheOneBefore() {
        SoundFixture f;
        f.wave({soundCard(1, "long"), soundCard(2, "s2")});
        f.run();
        const qint64 start = f.clock->now();
        WaveSounds::gi().findPlay(1);
        f.run(1000);
        WaveSounds::gi().findPlay(2);
        QCOMPARE(f.backend->activeVoices(), 1);
        f.run(6000);
        // The second play starts at 1000 and lasts 800, which gives 1800. The first would have
        // been announced at 3000, and must not be.
        QCOMPARE(f.completions, QList<qint64>{start + 1800});
    }

    void aWordWithNothingLoadedIsLookedUpAndAnnouncedAfter400Ms() {
        SoundFixture f;
        f.service.reply("SoundNmCheck.aspx", R"({"Table":[{"Sound":"found"}]})");
        // There is no f.run() between loading and playing, so the word is in the list but its
        // sound cannot play yet.
        f.backend->setPrepareDelay(2000); // still loading when it is played
        f.wave({soundCard(1, "s1")});
        const qint64 start = f.clock->now();
        WaveSounds::gi().findPlay(1);
        f.run(6000);
        // The lookup does name a sound, 1500 ms long, yet the announcement comes at 400 and only
        // once.
        QCOMPARE(f.completions, QList<qint64>{start + 400});
        QCOMPARE(f.sent("SoundNmCheck.aspx", "LessonItemIdx"), QStringLiteral("1"));
    }

    // A lookup that answers after the member moved on to the next word must not play over it.
    void aLateLookupDoesNotPlayOverANewerPlay() {
        SoundFixture f;
        f.wave({soundCard(2, "s2")});
        f.run();
        f.service.reply("SoundNmCheck.aspx", R"({"Table":[{"Sound":"found"}]})");
        // Set only after the wave has loaded, so that just the lookup is slow.
        f.service.transport->setDelay(1000);
        const qint64 start = f.clock->now();
        WaveSounds::gi().findPlay(77);
        f.run(300);
        WaveSounds::gi().findPlay(2);
        f.run(6000);
        for (const auto& play : f.backend->plays()) QVERIFY(!play.name.contains(QLatin1String("found")));
        // Word 2 starts at 300 and ends at 1100. The lookup for word 77 answers at 1000, while
        // word 2 is still sounding, and must neither play nor announce anything.
        QCOMPARE(f.completions, QList<qint64>{start + 300 + 800});
    }

    void aWordNoWaveHeldIsPlayedFromTheLookup_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("reportMissing");
        QTest::addColumn<int>("reports");
        QTest::addColumn<qint64>("announcedAfter");
        // The announcement waits for the end of the sound found, 1500 ms; the rows without a sound
        // get it after 400.
        QTest::newRow("found") << QByteArray(R"({"Table":[{"Sound":"found"}]})") << true << 0 << qint64(1500);
        QTest::newRow("no sound, reported") << QByteArray(R"({"Table":[]})") << true << 1 << qint64(400);
        QTest::newRow("no sound, quiet") << QByteArray(R"({"Table":[]})") << false << 0 << qint64(400);
        // A reply without the table is treated like one whose table is empty.
        QTest::newRow("no table") << QByteArray("{}") << false << 0 << qint64(400);
    }
    void aWordNoWaveHeldIsPlayedFromTheLookup() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, reportMissing);
        QFETCH(int, reports);
        QFETCH(qint64, announcedAfter);
        SoundFixture f;
        f.service.reply("SoundNmCheck.aspx", reply);
        // Decides whether a word without a sound is reported through BoardCommSave.aspx; the
        // announcement comes either way.
        ZelCtrl::gi().isSendSoundErr = reportMissing;
        const qint64 start = f.clock->now();
        // No wave was added, so nothing is loaded for 77 and the lookup is the only source.
        WaveSounds::gi().findPlay(77);
        f.run(6000);
        QCOMPARE(f.requestsTo("BoardCommSave.aspx"), reports);
        QCOMPARE(f.completions.size(), 1);
        // The reply comes on the next turn; the sound or the 400 ms follow it.
        QVERIFY(f.completions.first() - start >= announcedAfter && f.completions.first() - start <= announcedAfter + 20);
    }
};

QTEST_GUILESS_MAIN(tst_WaveSounds)
#include "tst_WaveSounds.moc"
