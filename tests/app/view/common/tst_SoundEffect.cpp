/*
 * Checks when sounds start, overlap, repeat and stop, using a backend that records plays in
 * silence and a clock that moves only when a test advances it. Two forms are covered: the static
 * play(), which shares one cached sound per path, and an instance of one's own, which can be
 * stopped and stays out of that cache. Each test gets a new run scope and backend, since the
 * expected numbers of plays and cache entries count from zero.
 */
#include "app/view/common/SoundEffect.h"
#include "runtime/services/SilentSoundBackend.h"
#include "support/RunScope.h"

#include <QFile>
#include <QtTest>

using namespace zel;

class TestSoundEffect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_run = std::make_unique<zeltest::RunScope>();
        m_backend = std::make_shared<rt::SilentSoundBackend>();
        rt::SoundBackend::setInstance(m_backend);
    }
    void cleanup() { m_run.reset(); }

    // The list is kept by hand, so a new sound constant is checked only once it is added here.
    void everySoundIsPackaged() {
        const QStringList all = {SoundEffect::CLICK,       SoundEffect::CORRECT_ANSWER, SoundEffect::WRONG_ANSWER,
                                 SoundEffect::CARD_MOTION, SoundEffect::NOTICE,         SoundEffect::BUBBLE_POP,
                                 SoundEffect::BUBBLE_POP2, SoundEffect::TIME_COUNT,     SoundEffect::LEVEL_UP,
                                 SoundEffect::TYPING,      SoundEffect::TYPING2,        SoundEffect::CLAPS,
                                 SoundEffect::TRY_AGAIN,   SoundEffect::MASTER_STAMP,   SoundEffect::COIN_BGM,
                                 SoundEffect::COIN_EFFECT};
        for (const QString& path : all) {
            QVERIFY2(path.startsWith("src/sound/") && path.endsWith(".mp3"), qPrintable(path));
            QVERIFY2(QFile::exists(SoundEffect::packagedFile(path)), qPrintable(path));
        }
    }

    // The one-call form never sounds inside the call, loads a path once and keeps the volume of
    // its first play.
    void cachedPlaysKeepTheFirstVolume() {
        SoundEffect::play(SoundEffect::WRONG_ANSWER, 0, 0.3);
        QVERIFY(m_backend->plays().isEmpty());
        m_run->clock().advance(50);
        QCOMPARE(m_backend->plays().size(), 1);
        // Asks for 1.0 but is recorded at 0.3: the cached sound of the path is used again, so
        // whichever call plays a path first settles its volume for the later ones.
        SoundEffect::play(SoundEffect::WRONG_ANSWER, 0, 1.0);
        m_run->clock().advance(50);
        QCOMPARE(m_backend->plays().size(), 2);
        QCOMPARE(m_backend->plays().at(0).volume, 0.3);
        QCOMPARE(m_backend->plays().at(1).volume, 0.3);
        QCOMPARE(SoundEffect::cacheSize(), 1);
    }

    // The second call neither cuts off the first nor waits for it: 20 ms on, the one cached path
    // has two voices sounding.
    void quickPlaysOverlap() {
        SoundEffect::play(SoundEffect::CLAPS);
        SoundEffect::play(SoundEffect::CLAPS);
        m_run->clock().advance(20);
        QCOMPARE(m_backend->activeVoices(), 2);
    }

    // The delay counts from the call, and loading the file adds nothing to it: no play at 999 ms,
    // one at exactly 1000 ms.
    void delayedPlay() {
        SoundEffect::play(SoundEffect::COIN_EFFECT, 1000, 0.6);
        m_run->clock().advance(999);
        QVERIFY(m_backend->plays().isEmpty());
        m_run->clock().advance(1);
        QCOMPARE(m_backend->plays().size(), 1);
    }

    // A popup's own jingle ends with the popup.
    void ownInstanceStops() {
        SoundEffect jingle(SoundEffect::LEVEL_UP);
        jingle.play();
        m_run->clock().advance(20);
        QCOMPARE(m_backend->activeVoices(), 1);
        jingle.stop();
        QCOMPARE(m_backend->activeVoices(), 0);
        QVERIFY(!jingle.channel());
        QCOMPARE(SoundEffect::cacheSize(), 0);
    }

    // A repeat stopped after the run's clock was replaced leaves the new clock's timers alone.
    void stoppedRepeatSparesAnotherClock() {
        SoundEffect loop(SoundEffect::CLICK, 3);
        loop.setDelay(60000);
        loop.play();
        // The two loops wait for the first play to start and then to end. Together they advance
        // the clock by at most 2 × 1000 × 10 = 20000 ms, well under the 60000 ms delay, so the
        // repeat cannot come due meanwhile.
        for (int i = 0; i < 1000 && m_backend->plays().isEmpty(); ++i) m_run->clock().advance(10);
        for (int i = 0; i < 1000 && m_backend->activeVoices() > 0; ++i) m_run->clock().advance(10);
        QCOMPARE(m_backend->activeVoices(), 0); // the first play ended: the repeat waits
        zeltest::ManualClockScope other;
        int fired = 0;
        // If stop() cleared its old timer id on the clock now in place, that id could belong to
        // one of these fifty timers, and fired would end at 49.
        for (int i = 0; i < 50; ++i) other->setTimeout(1, [&fired] { ++fired; });
        loop.stop();
        other->advance(1);
        QCOMPARE(fired, 50);
    }

private:
    std::unique_ptr<zeltest::RunScope> m_run;
    std::shared_ptr<rt::SilentSoundBackend> m_backend;
};

// No window or font is needed for sounds alone, so this runs without a GUI application, unlike the
// view tests.
QTEST_GUILESS_MAIN(TestSoundEffect)
#include "tst_SoundEffect.moc"
