#pragma once

#include "PageContext.h"
#include "PageTable.h"
#include "PasswordHasher.h"
#include "RepeatGuard.h"
#include "Sessions.h"
#include "Store.h"

#include <QString>
#include <memory>

namespace standin {

// The stand-in service without its transport: the store in a data folder (created and seeded on
// first open), the sessions and the page table, with the files it serves (word sounds, item images).
// The HTTP server and the tests' in-process transport both hand it their requests.
class StandinService {
public:
    struct Options {
        QString dataDir;
        bool makeSounds = true; // tests seed without sounds to stay fast
        int passwordIterations = PasswordHasher::ITERATIONS; // PBKDF2 rounds of the seeded members (tests use fewer)
    };

    StandinService();
    ~StandinService();
    StandinService(const StandinService&) = delete;
    StandinService& operator=(const StandinService&) = delete;

    // Opens the store, seeding it when it is new. `report` tells what happened (for the log).
    bool open(const Options& options, QString* report = nullptr);

    // Routes one request: "/Api/<page>" (also "/Api//<page>"), "/Upload/Sound/<n>.mp3" and
    // "/Upload/Emblem/<file>.png" (also with the doubled leading slash the app's addresses carry) and
    // the site's installer download "/User/FileDn_Ok.aspx" (UpdatePackagePage).
    // A page that refused its member because the request's session expired is answered with status
    // 401 (its refusal reply as the body), so the app can ask for a new login.
    // Writes one log line. Never throws.
    ServiceReply handle(const ServiceRequest& request);

    const PageTable& pages() const { return m_pages; }
    Store& store() { return m_store; }
    const QString& dataDir() const { return m_dataDir; }
    static QString storeFile(const QString& dataDir);

private:
    ServiceReply route(const ServiceRequest& request);
    ServiceReply sound(const QString& name) const;
    ServiceReply itemImage(const QString& file) const;

    QString m_dataDir;
    Store m_store;
    Sessions m_sessions{m_store};
    RepeatGuard m_repeatGuard{m_store, m_sessions};
    PageTable m_pages;
    std::unique_ptr<PageContext> m_context;
};

} // namespace standin
