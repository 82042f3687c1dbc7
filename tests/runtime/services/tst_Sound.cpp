/*
 * Checks how sounds load, play on channels and report their events, mostly against a silent
 * backend that plays nothing and runs on a manual clock. Sources are generated WAV files written
 * to a storage folder. Loading and playing move on only when a test advances the clock or runs its
 * pending work, so ends can be checked to the millisecond. Listeners log to a recorder, which
 * shows order and also silence where no event may come. The last test uses the Qt backend in real
 * time instead, to decode actual audio.
 */
#include "runtime/services/InProcessHttpTransport.h"
#include "runtime/services/QtSoundBackend.h"
#include "runtime/services/SilentSoundBackend.h"
#include "runtime/services/Sound.h"
#include "runtime/services/StorageScope.h"
#include "support/ManualClockScope.h"
#include "support/Recorder.h"

#include <QtEndian>
#include <QtTest>
#include <cmath>

using rt::Sound;
using rt::SoundChannel;

namespace {
// A mono 16-bit PCM WAV of `ms` milliseconds: a quiet 440 Hz tone.
QByteArray makeWav(int ms, int rate = 8000) {
    // Multiplies before dividing, so lengths under a second survive integer arithmetic: 8000 * 500
    // / 1000 = 4000 samples, or 8000 bytes.
    const int samples = rate * ms / 1000;
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(3000 * std::sin(2 * M_PI * 440 * i / rate)), pcm.data() + 2 * i);
    QByteArray wav = "RIFF";
    // WAV numbers are little-endian whatever the machine. The explicit length matters: many of
    // these bytes are zero, and appending a plain C string would stop at the first.
    const auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    const auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, so the 500 ms
    // file states 8036.
    u32(36 + pcm.size());
    wav += "WAVEfmt ";
    // The format block is 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample. At 8000 Hz the byte rate is 16000; it must agree with the
    // 2-byte frames.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    wav += "data";
    u32(pcm.size());
    return wav + pcm;
}

// Storage folder, manual clock and the silent backend of one test.
struct SilentScope {
    zeltest::StorageScope storage;
    zeltest::ManualClockScope clock;
    std::shared_ptr<rt::SilentSoundBackend> backend = std::make_shared<rt::SilentSoundBackend>();
    // Members are built before this body runs, so the backend exists when it becomes the shared
    // one. The destructor takes it out again before the members go, so the next test doesn't
    // inherit it.
    SilentScope() { rt::SoundBackend::setInstance(backend); }
    ~SilentScope() { rt::SoundBackend::setInstance(nullptr); }
};

// Accepts a sound or a channel, since both dispatch events. The type is captured by copy because
// the loop variable refers into a temporary list; the recorder is held by reference and must
// outlive the events.
void recordEvents(rt::EventDispatcher& source, const QString& who, zeltest::Recorder& rec) {
    for (const QString& type : {rt::Event::COMPLETE, Sound::IO_ERROR, SoundChannel::SOUND_COMPLETE})
        source.addEventListener(type, [&rec, who, type](rt::Event&) { rec.add(who + ':' + type); });
}
} // namespace

class TestSound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void silentBackendIsChosenByTheEnvironment();
    void loadsThenPlaysToItsEnd();
    void playBeforeTheLoadEndsStartsWhenItEnds();
    void channelsOverlapAndStopOnTheirOwn();
    void unplayableSoundsPlaySilently_data();
    void unplayableSoundsPlaySilently();
    void soundGoneWhilePlayingIsSafe();
    void realBackendDecodesWav();
};

void TestSound::silentBackendIsChosenByTheEnvironment() {
    rt::SoundBackend::setInstance(nullptr);
    // The variable has to be set by whatever starts the test; with no instance set, the choice of
    // backend depends on it.
    QCOMPARE(qEnvironmentVariable("ZEL_SOUND_BACKEND"), QString("silent"));
    QVERIFY(std::dynamic_pointer_cast<rt::SilentSoundBackend>(rt::SoundBackend::sharedInstance()));
    rt::SoundBackend::setInstance(nullptr);
}

void TestSound::loadsThenPlaysToItsEnd() {
    SilentScope scope;
    QVERIFY(scope.storage.write("Sound/apple.wav", makeWav(500)));
    zeltest::Recorder rec;
    auto sound = std::make_shared<Sound>();
    recordEvents(*sound, "sound", rec);
    sound->load("Sound/apple.wav");
    QCOMPARE(sound->state(), Sound::State::Loading);
    QCOMPARE(rec.joined(), QString()); // never inside load
    // Completion waits on the clock as pending work, which leaves callers time to add their
    // listeners after calling load.
    scope.clock->runPending();
    QCOMPARE(rec.joined(), QString("sound:complete"));
    QCOMPARE(sound->length(), qint64(500));

    auto channel = sound->play(0.3);
    recordEvents(*channel, "channel", rec);
    QVERIFY(channel->isPlaying());
    scope.clock->advance(200);
    QCOMPARE(channel->position(), qint64(200));
    // Brings the channel to 499 of 500 ms, where the log must still hold only the load. The next
    // single millisecond ends it.
    scope.clock->advance(299);
    QCOMPARE(rec.log().size(), 1);
    scope.clock->advance(1);
    QCOMPARE(rec.joined(), QString("sound:complete,channel:soundComplete"));
    QCOMPARE(channel->state(), SoundChannel::State::Ended);
    QCOMPARE(scope.backend->plays().size(), 1);
    QCOMPARE(scope.backend->plays().at(0).volume, 0.3);
}

void TestSound::playBeforeTheLoadEndsStartsWhenItEnds() {
    SilentScope scope;
    scope.backend->setPrepareDelay(200);
    QVERIFY(scope.storage.write("a.wav", makeWav(300)));
    auto sound = std::make_shared<Sound>();
    sound->load("a.wav");
    auto channel = sound->play();
    zeltest::Recorder rec;
    recordEvents(*channel, "channel", rec);
    QCOMPARE(channel->state(), SoundChannel::State::Waiting);
    // The load takes 200 ms, so the channel still waits at 199 and starts at 200. Its 300 ms count
    // from that start, not from the call to play.
    scope.clock->advance(199);
    QCOMPARE(channel->state(), SoundChannel::State::Waiting);
    scope.clock->advance(1);
    QVERIFY(channel->isPlaying());
    scope.clock->advance(300);
    QCOMPARE(rec.joined(), QString("channel:soundComplete"));
}

void TestSound::channelsOverlapAndStopOnTheirOwn() {
    SilentScope scope;
    QVERIFY(scope.storage.write("a.wav", makeWav(1000)));
    auto sound = std::make_shared<Sound>();
    sound->load("a.wav");
    scope.clock->runPending();
    zeltest::Recorder rec;
    auto first = sound->play();
    scope.clock->advance(300);
    auto second = sound->play(0.5);
    recordEvents(*first, "first", rec);
    recordEvents(*second, "second", rec);
    QCOMPARE(scope.backend->activeVoices(), 2);
    // A stopped channel must not report soundComplete; that event is for sounds that reach their
    // end, so only the second channel appears in the log.
    first->stop();
    first->stop(); // twice is harmless
    QCOMPARE(scope.backend->activeVoices(), 1);
    second->setVolume(0.2);
    scope.clock->advance(2000);
    QCOMPARE(rec.joined(), QString("second:soundComplete"));
    QCOMPARE(first->state(), SoundChannel::State::Stopped);
    QCOMPARE(scope.backend->activeVoices(), 0);

    // close() stops what plays and what waits.
    auto third = sound->play();
    recordEvents(*third, "third", rec);
    sound->close();
    scope.clock->advance(2000);
    QCOMPARE(rec.joined(), QString("second:soundComplete"));
}

void TestSound::unplayableSoundsPlaySilently_data() {
    QTest::addColumn<QString>("source");
    QTest::newRow("missing file") << "Sound/none.mp3";
    QTest::newRow("empty file") << "Sound/empty.mp3";
    QTest::newRow("undecodable") << "Sound/bad.mp3";
    // A path that climbs out of the storage folder ends like a missing file, with an error event.
    QTest::newRow("outside the storage folder") << "../../etc/hostname";
    QTest::newRow("missing resource") << ":/sounds/none.wav";
    QTest::newRow("remote 404") << "http://svc/Upload/Sound/none.mp3";
    QTest::newRow("remote network failure") << "http://svc/Upload/Sound/fail.mp3";
    QTest::newRow("empty source") << "";
}

void TestSound::unplayableSoundsPlaySilently() {
    QFETCH(QString, source);
    SilentScope scope;
    QVERIFY(scope.storage.write("Sound/empty.mp3", QByteArray()));
    QVERIFY(scope.storage.write("Sound/bad.mp3", "not a sound"));
    // The silent backend is told by name which source to refuse.
    scope.backend->setUndecodable("Sound/bad.mp3");
    auto transport = std::make_shared<rt::InProcessHttpTransport>();
    transport->failNext(1, "/Upload/Sound/fail.mp3");
    // Has to be in place before load, so that the http rows are answered in the process and need
    // no network.
    rt::HttpClient::setInstance(transport);

    zeltest::Recorder rec;
    auto sound = std::make_shared<Sound>();
    recordEvents(*sound, "sound", rec);
    sound->load(source);
    auto early = sound->play(); // while loading
    recordEvents(*early, "early", rec);
    QCOMPARE(rec.joined(), QString());
    scope.clock->advance(10);
    QCOMPARE(sound->state(), Sound::State::Failed);
    QCOMPARE(sound->length(), qint64(0));
    auto late = sound->play();
    recordEvents(*late, "late", rec);
    scope.clock->advance(10);
    // A sound that failed still gives its channels an end, whether play was called before or after
    // the failure, so code waiting for soundComplete carries on. The error comes first, then the
    // channel that was waiting.
    QCOMPARE(rec.joined(), QString("sound:ioError,early:soundComplete,late:soundComplete"));
    // Those ends come without the backend being asked to play anything.
    QVERIFY(scope.backend->plays().isEmpty());
    rt::HttpClient::setInstance(nullptr);
}

void TestSound::soundGoneWhilePlayingIsSafe() {
    SilentScope scope;
    QVERIFY(scope.storage.write("a.wav", makeWav(1000)));
    zeltest::Recorder rec;
    std::shared_ptr<SoundChannel> channel;
    {
        auto sound = std::make_shared<Sound>();
        sound->load("a.wav");
        scope.clock->runPending();
        channel = sound->play();
        recordEvents(*channel, "channel", rec);
        sound->play(); // held by nobody but the sound
    }
    // Destroying the sound stops its channels, including one that is still held elsewhere. The
    // voice count of 0 covers the second channel, which nobody here kept.
    QCOMPARE(channel->state(), SoundChannel::State::Stopped);
    QCOMPARE(scope.backend->activeVoices(), 0);
    {
        auto sound = std::make_shared<Sound>();
        sound->load("a.wav"); // gone before its load ends
    }
    // Long enough for the 1000 ms sounds and for the abandoned load, none of which may report now.
    scope.clock->advance(3000);
    QCOMPARE(rec.joined(), QString());
}

void TestSound::realBackendDecodesWav() {
    auto backend = std::make_shared<rt::QtSoundBackend>();
    struct Outcome { bool done = false; bool ok = false; qint64 length = 0; };
    Outcome wav, junk;
    // The callbacks write to locals of this test, so the wait below must see both finish before
    // those go out of scope.
    const auto clip = backend->prepare(makeWav(700, 22050), "tone.wav", [&](bool ok, qint64 length) { wav = {true, ok, length}; }, nullptr);
    backend->prepare("definitely not audio data at all", "junk.mp3", [&](bool ok, qint64 length) { junk = {true, ok, length}; }, nullptr);
    QVERIFY(!wav.done); // never inside prepare
    QTRY_VERIFY_WITH_TIMEOUT(wav.done && junk.done, 10000);
    QVERIFY(wav.ok);
    // Decoders may report a slightly different length, so anything from 650 to 750 ms passes.
    QVERIFY2(std::abs(wav.length - 700) <= 50, qPrintable(QString::number(wav.length)));
    QVERIFY(!junk.ok);
    QCOMPARE(junk.length, qint64(0));

    // A voice starts, overlaps with a second one and stops without an end report; with no output
    // device (CI) there is no voice and the play is skipped.
    bool ended = false;
    // Volume 0 keeps the test inaudible where there is an output device.
    const auto one = backend->play(clip, 0.0, [&] { ended = true; }, nullptr);
    const auto two = backend->play(clip, 0.0, nullptr, nullptr);
    if (one != 0) {
        QVERIFY(two != 0 && one != two);
        backend->stop(one);
    }
    // Much shorter than the 700 ms clip, so an end report within this time could only come from
    // the stop.
    QTest::qWait(20);
    QVERIFY(!ended);
    backend.reset(); // gone with a voice still playing
    // Turns the event loop once more, so that anything still queued by the destroyed backend would
    // run here.
    QTest::qWait(20);
}

QTEST_MAIN(TestSound)
#include "tst_Sound.moc"
