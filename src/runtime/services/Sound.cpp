/*
 * Takes a sound from its source to its channels. load() fetches the bytes over HTTP or reads them
 * locally, decode() hands them to the backend, and decoded() or fail() settles the state, serves
 * the waiting channels and dispatches the event. Callbacks that arrive late compare the generation
 * they captured with m_generation and do nothing if a load() or close() has come between. The
 * backend and the HTTP client are held weakly, so each use has to lock them first.
 */
#include "runtime/services/Sound.h"

#include "runtime/core/Clock.h"
#include "runtime/services/StorageFolder.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace rt {

namespace {
// Reads a local source: a resource, an absolute path, a file:// address or a storage-folder name.
bool readLocal(const QString& source, QByteArray& data) {
    QString path = source;
    // Dropping "qrc" leaves the form QFile reads: "qrc:/sounds/a.wav" becomes ":/sounds/a.wav".
    if (source.startsWith(QLatin1String("qrc:/"))) path = source.mid(3);
    else if (source.startsWith(QLatin1String("file:"))) path = QUrl(source).toLocalFile();
    else if (!source.startsWith(QLatin1String(":/")) && !QDir::isAbsolutePath(source)) path = StorageFolder::resolve(source);
    if (path.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    data = file.readAll();
    // An empty file counts as unreadable, so load() ends in fail() without asking the backend.
    return !data.isEmpty();
}

bool isRemote(const QString& source) {
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}
} // namespace

Sound::~Sound() {
    cancelFetch();
    for (const auto& channel : m_channels) channel->m_sound.reset();
    // Walks a copy, since a channel that leaves through channelDone() while stopping would
    // invalidate the loop over m_channels.
    for (const auto& channel : std::vector(m_channels)) channel->stop();
    releaseClip();
}

void Sound::load(const QString& source) {
    close();
    ++m_generation;
    m_source = source;
    m_length = 0;
    m_state = State::Loading;
    if (isRemote(source)) {
        HttpRequest request;
        request.url = source;
        const quint64 generation = m_generation;
        auto client = HttpClient::sharedInstance();
        m_client = client;
        m_call = client->send(request, [this, generation](const HttpResponse& reply) {
            if (generation != m_generation) return;
            m_call = 0;
            if (reply.completed() && reply.status >= 200 && reply.status < 300 && !reply.body.isEmpty()) decode(reply.body);
            else fail();
        }, this);
        return;
    }
    QByteArray data;
    if (readLocal(source, data)) {
        decode(data);
        return;
    }
    const quint64 generation = m_generation;
    // The failure goes through the clock so that the caller can add its ioError listener after
    // load() returns.
    Clock::instance().setTimeout(0, [this, generation] { if (generation == m_generation) fail(); }, this);
}

void Sound::decode(const QByteArray& data) {
    auto backend = SoundBackend::sharedInstance();
    m_backend = backend;
    const quint64 generation = m_generation;
    m_clip = backend->prepare(data, m_source, [this, generation](bool ok, qint64 length) {
        if (generation != m_generation) return;
        if (ok) decoded(length);
        else fail();
    }, this);
}

void Sound::decoded(qint64 length) {
    m_state = State::Loaded;
    m_length = length;
    const auto waiting = m_channels;
    // The state and length are set before this, so code reached from start() or the event finds
    // the sound loaded. Channels waiting here start before "complete" goes out.
    for (const auto& channel : waiting) channel->start(m_backend.lock(), m_clip);
    dispatchEvent(Event::COMPLETE);
}

void Sound::fail() {
    releaseClip();
    m_state = State::Failed;
    m_length = 0;
    const auto waiting = m_channels;
    for (const auto& channel : waiting) channel->endSilently();
    dispatchEvent(IO_ERROR);
}

std::shared_ptr<SoundChannel> Sound::play(double volume) {
    auto channel = std::make_shared<SoundChannel>(volume);
    channel->m_sound = sharedAs<Sound>();
    switch (m_state) {
    case State::Loaded:
        m_channels.push_back(channel);
        channel->start(m_backend.lock(), m_clip);
        break;
    case State::Loading:
        m_channels.push_back(channel);
        break;
    case State::Empty:
    case State::Failed:
        // The channel is listed even though it will play nothing, so that channelDone() can find
        // it when it ends.
        m_channels.push_back(channel);
        channel->endSilently();
        break;
    }
    return channel;
}

// Drops the sound's own reference to the channel, which may be the last one. A channel no longer
// in the list is ignored, as after close() has cleared it.
void Sound::channelDone(SoundChannel* channel) {
    for (auto it = m_channels.begin(); it != m_channels.end(); ++it) {
        if (it->get() != channel) continue;
        m_channels.erase(it);
        return;
    }
}

void Sound::close() {
    // Makes pending answers stale before anything is cancelled, so a reply or decode result
    // already on its way cannot revive this load.
    ++m_generation;
    cancelFetch();
    for (const auto& channel : std::vector(m_channels)) channel->stop();
    m_channels.clear();
    releaseClip();
    if (m_state == State::Loading) m_state = State::Empty;
}

void Sound::cancelFetch() {
    if (!m_call) return;
    if (auto client = m_client.lock()) client->cancel(m_call);
    m_call = 0;
}

void Sound::releaseClip() {
    if (!m_clip) return;
    if (auto backend = m_backend.lock()) backend->release(m_clip);
    m_clip = 0;
}

} // namespace rt
