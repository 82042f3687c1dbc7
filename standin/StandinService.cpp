/*
 * Opens the store, fills the page table and answers requests by path. open() must succeed in
 * opening the store before pages can be served, since it creates the context that the pages, the
 * repeat guard's check and the file lookups share. handle() wraps each request: it tells the
 * context that a request begins, lets route() choose the page or file, adjusts the status for an
 * expired session and logs the result.
 */
#include "StandinService.h"

#include "AccountPages.h"
#include "BoardPages.h"
#include "CodePages.h"
#include "InfoPages.h"
#include "LibraryPages.h"
#include "MemberPages.h"
#include "NotePages.h"
#include "RequestLog.h"
#include "Seeder.h"
#include "ShopPages.h"
#include "MyPagePages.h"
#include "StudyPages.h"
#include "UpdatePackagePage.h"
#include "UploadPages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace standin {

namespace {

// Judges by the leading bytes because the address ends in ".mp3" whatever the file holds. Anything
// unrecognised, even an empty file, counts as MPEG.
QByteArray soundType(const QByteArray& head) {
    if (head.startsWith("OggS"))
        return "audio/ogg";
    if (head.startsWith("RIFF"))
        return "audio/wav";
    return "audio/mpeg";
}

} // namespace

StandinService::StandinService() = default;
StandinService::~StandinService() = default;

QString StandinService::storeFile(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("standin.sqlite"));
}

bool StandinService::open(const Options& options, QString* report) {
    m_dataDir = options.dataDir;
    Seeder::initResources();
    QString error;
    // If the folder cannot be made, the store is not tried and the error part of the report stays
    // empty.
    if (!QDir().mkpath(m_dataDir) || !m_store.open(storeFile(m_dataDir), &error)) {
        if (report)
            *report = QStringLiteral("cannot open the store in %1: %2").arg(m_dataDir, error);
        return false;
    }
    // Created before the installs and the seeding, which both use it. Until a store has opened it
    // is null, and route() answers 503.
    m_context = std::make_unique<PageContext>(m_store, m_sessions, m_dataDir);
    // A fresh table drops the pages of an earlier open(), so the guard has to be set on it again.
    m_pages = PageTable();
    m_pages.setRepeatGuard(&m_repeatGuard);
    // The check reads m_context when it is called, so it follows a context replaced by a later
    // open().
    m_repeatGuard.setExpiryCheck([this] { return m_context->refusedAsExpired(); });
    CodePages::install(m_pages, *m_context);
    AccountPages::install(m_pages, *m_context);
    MemberPages::install(m_pages, *m_context);
    NotePages::install(m_pages, *m_context);
    StudyPages::install(m_pages, *m_context);
    LibraryPages::install(m_pages, *m_context);
    InfoPages::install(m_pages, *m_context);
    UploadPages::install(m_pages, *m_context);
    BoardPages::install(m_pages, *m_context);
    ShopPages::install(m_pages, *m_context);
    MyPagePages::install(m_pages, *m_context);
    // For a store already seeded, makeSounds and passwordIterations have no effect.
    if (Seeder::isSeeded(m_store)) {
        if (report)
            *report = QStringLiteral("store %1 (schema %2)").arg(storeFile(m_dataDir)).arg(Store::SCHEMA_VERSION);
        return true;
    }
    const Seeder::Result seeded = Seeder::seed(m_store, m_context->soundDir(), options.makeSounds, options.passwordIterations);
    if (report)
        *report = seeded.ok ? QStringLiteral("seeded %1 with %2 words; %3").arg(storeFile(m_dataDir)).arg(seeded.words).arg(seeded.note)
                            : QStringLiteral("seeding failed: ") + seeded.note;
    return seeded.ok;
}

ServiceReply StandinService::handle(const ServiceRequest& request) {
    if (m_context)
        m_context->beginRequest();
    ServiceReply reply = route(request);
    // Looked at after routing, when the page has had its chance to refuse. Only a 200 turns into
    // 401, so a 404 keeps its status; the body is untouched, and the log line below shows the
    // final status.
    if (m_context && m_context->refusedAsExpired() && reply.status == 200)
        reply.status = 401;
    RequestLog::write(RequestLog::line(request, reply));
    return reply;
}

// The method is tested first, so a PUT gets 405 even before open(). Paths are then tried in turn,
// and one that fits none ends as 404.
ServiceReply StandinService::route(const ServiceRequest& request) {
    // One or two slashes may follow "/Api": "/Api//CommonCode.aspx" fits, a third slash does not.
    static const QRegularExpression page(QStringLiteral("^/Api//?([A-Za-z0-9_]{1,64}\\.aspx)$"));
    // Sound and image addresses are BASE + "/Upload/...": "//Upload/Sound/1.mp3" as the app writes it,
    // "/Sound/1.mp3" as an HTTP server that reads "//Upload" as an authority would hand it over.
    static const QRegularExpression sound(QStringLiteral("^(//?Upload)?/Sound/([0-9]{1,10})\\.mp3$"));
    // The name has no slash and no dot but the one in ".png", so it cannot lead out of the items
    // folder in itemImage().
    static const QRegularExpression image(QStringLiteral("^(//?Upload)?/Emblem/([A-Za-z0-9_]{1,64}\\.png)$"));
    if (request.method != QStringLiteral("GET") && request.method != QStringLiteral("POST"))
        return ServiceReply::httpStatus(405, QStringLiteral("Method Not Allowed"));
    if (!m_context)
        return ServiceReply::httpStatus(503, QStringLiteral("Service Unavailable"));
    if (const auto match = page.match(request.path); match.hasMatch())
        return m_pages.call(match.captured(1), request);
    // Group 1 is the optional "/Upload" prefix, so the number is group 2: "//Upload/Sound/12.mp3"
    // gives "12". The local pattern hides the method of the same name, hence "this->".
    if (const auto match = sound.match(request.path); match.hasMatch())
        return this->sound(match.captured(2));
    if (const auto match = image.match(request.path); match.hasMatch())
        return itemImage(match.captured(2));
    if (UpdatePackagePage::isPath(request.path))
        return UpdatePackagePage::answer(*m_context, request);
    return ServiceReply::notFound();
}

ServiceReply StandinService::sound(const QString& name) const {
    // An empty path from soundFile() is answered as 404, just like a file that cannot be opened.
    QFile file(m_context->soundFile(name));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return ServiceReply::notFound();
    const QByteArray bytes = file.readAll();
    return ServiceReply::file(bytes, soundType(bytes.left(4)));
}

ServiceReply StandinService::itemImage(const QString& fileName) const {
    // The ":/" prefix reads from the resources built into the program, not from the data folder.
    QFile file(QStringLiteral(":/standin/seed/items/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return ServiceReply::notFound();
    return ServiceReply::file(file.readAll(), "image/png");
}

} // namespace standin
