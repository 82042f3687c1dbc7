/*
 * Drives a request from its first attempt to its callback. startSubway puts it in a set shared by
 * the process and calls sendAttempt; the outcome goes to onOutcome, which either starts the retry
 * timer or finishes the request, runs the callback and takes it out of the set. The set owns
 * pending requests, so a method that may shrink it needs its own reference for as long as it uses
 * members. The overlay names and both hooks are shared by all requests too.
 */
#include "korvane7/net/DataSubway.h"

#include "korvane7/net/DataStation.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"
#include "runtime/services/HttpForm.h"

#include <QRandomGenerator>
#include <algorithm>
#include <exception>
#include <set>

namespace korvane7 {

namespace {
struct LayerState {
    QString makeLoading = QStringLiteral("BaseView_MAKE_LOADING");
    QString removeLoading = QStringLiteral("BaseView_REMOVE_LOADING");
    DataSubway::FailureHook failureHook;
    DataSubway::SessionHook sessionExpiredHook;
    std::set<std::shared_ptr<DataSubway>> active;
};
LayerState& layer() {
    static LayerState state;
    return state;
}
} // namespace

std::shared_ptr<DataSubway> DataSubway::startSubway(const QString& url, const Variable& variables,
                                                    Callback callback, Method method) {
    auto subway = std::make_shared<DataSubway>(url, variables, std::move(callback), method);
    // Registered before sending: if an outcome came within the send itself, the erase would
    // otherwise run first and the request would stay in the set.
    layer().active.insert(subway);
    subway->sendAttempt();
    return subway;
}

// The id is read from m_variables, not from the parameter already moved from, so m_variables must
// stay declared before m_requestId.
DataSubway::DataSubway(QString url, Variable variables, Callback callback, Method method)
    : m_url(std::move(url)), m_variables(std::move(variables)), m_func(std::move(callback)), m_method(method),
      // One id for every attempt of this request: the service applies a repeated write once.
      m_requestId(m_variables.contains(REQUEST_ID) ? m_variables.value(REQUEST_ID) : newRequestId()) {}

QString DataSubway::newRequestId() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString id;
    // Each word is padded to eight digits, 255 giving "000000ff", so the length is fixed.
    for (const quint32 word : words)
        id += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return id;
}

DataSubway::~DataSubway() { stopRetrying(); }

void DataSubway::stopRetrying() {
    // The timer is cleared on the clock that made it; when that clock is gone, only the id is
    // forgotten.
    if (const auto clock = m_ivClock.lock(); clock && m_iv != 0)
        clock->clear(m_iv);
    m_iv = 0;
    m_ivClock.reset();
}

void DataSubway::setOverlayNotifications(const QString& make, const QString& remove) {
    layer().makeLoading = make;
    layer().removeLoading = remove;
}

void DataSubway::setFailureHook(FailureHook hook) { layer().failureHook = std::move(hook); }

void DataSubway::setSessionExpiredHook(SessionHook hook) { layer().sessionExpiredHook = std::move(hook); }

int DataSubway::activeCount() { return static_cast<int>(layer().active.size()); }

void DataSubway::dropAll() {
    // Moved out first: a request's owner freed here may start another one.
    std::set<std::shared_ptr<DataSubway>> dropped;
    std::swap(dropped, layer().active);
    for (const auto& subway : dropped) {
        // The flag makes a late outcome or tick return early; clearing the callback releases an
        // owner it holds without calling it.
        subway->m_finished = true;
        subway->m_func = nullptr;
        subway->stopRetrying();
        subway->m_loader.reset();
    }
}

QStringList DataSubway::logPairs(const Variable& variables) {
    QStringList pairs;
    for (const auto& [name, value] : variables.getURLVariable()) {
        if (variables.isMaskedInLog(name))
            pairs.append(QString::fromUtf8(rt::HttpForm::encodePair(name, QString())) + QStringLiteral("****"));
        else
            pairs.append(QString::fromUtf8(rt::HttpForm::encodePair(name, value)));
    }
    std::sort(pairs.begin(), pairs.end()); // by UTF-16 code: the encoded pairs are ASCII
    return pairs;
}

void DataSubway::sendAttempt() {
    ++m_attempts;
    const QStringList pairs = logPairs(m_variables);
    Log::blank();
    Log::send(m_url + QLatin1Char('?') + pairs.join(QLatin1Char('&')), LOG_COLOUR);
    Log::blank();
    if (pairs.isEmpty())
        Log::send(QString());
    for (const QString& pair : pairs)
        Log::send(pair);

    rt::HttpRequest request;
    request.url = m_url;
    request.method = m_method;
    request.variables = m_variables.getURLVariable();
    // A caller's own id is already among the variables, and adding it here would send it twice.
    if (!m_variables.contains(REQUEST_ID))
        request.variables.append({REQUEST_ID, m_requestId});
    // A non-null m_loader means that an attempt is pending, which onRetryTick tests.
    m_loader = std::make_shared<JSonLoader>(QStringLiteral("utf-8"));
    m_loader->setEventHandler(
        [this](JSonLoader& loader, JSonLoader::Outcome outcome) { onOutcome(loader, outcome); });
    m_loader->load(request);
}

void DataSubway::onOutcome(JSonLoader& loader, JSonLoader::Outcome outcome) {
    // Keep this request alive to the end of the turn, whatever the callback or the layer lets go.
    const auto self = sharedAs<DataSubway>();
    // Frees the place for the next attempt; an outcome from an older loader leaves the current one
    // alone.
    if (&loader == m_loader.get())
        m_loader.reset();
    if (m_finished)
        return;
    Log::send(QStringLiteral("response : ") + JSonLoader::outcomeName(outcome));
    const bool complete = outcome == JSonLoader::Outcome::Complete;
    // A failure empties the slot, so an earlier reply cannot be read as this one's.
    DataStation::gi().setData(complete ? loader.json : QString());
    if (!complete) {
        if (!loader.error.isEmpty())
            Log::send(QStringLiteral("  ") + loader.error);
        // Only the first failure starts the timer and the overlay; after later ones the running
        // timer goes on repeating.
        if (!isConnectAgain) {
            Log::send(QStringLiteral("IO error!"));
            isConnectAgain = true;
            m_ivClock = rt::Clock::sharedInstance();
            m_iv = m_ivClock.lock()->setInterval(RETRY_MS, [this] { onRetryTick(); }, this);
            mvc::Facade::instance().sendNotification(layer().makeLoading);
        }
        return;
    }
    const bool sessionExpired = loader.status == SESSION_EXPIRED_STATUS;
    // Comes before the callback, which thus runs with the timer stopped and the overlay notice
    // withdrawn.
    finish();
    runCallback();
    if (sessionExpired)
        tellSessionExpired();
    // Erased last, so activeCount still includes this request while its callback and hooks run.
    layer().active.erase(self);
}

void DataSubway::tellSessionExpired() {
    Log::send(QStringLiteral("session expired : ") + m_url);
    // The hook is called through a copy, so it may install another while it runs.
    if (auto hook = layer().sessionExpiredHook) {
        try {
            hook(m_url);
        } catch (...) {
            Log::send(QStringLiteral("session hook failed"));
        }
    }
}

void DataSubway::onRetryTick() {
    // One attempt on the wire at a time: a tick while one is pending waits for the next tick.
    if (m_finished || m_loader)
        return;
    sendAttempt();
}

void DataSubway::finish() {
    m_finished = true;
    // The remove notice goes out only if a failure sent the make notice, which keeps the two
    // paired.
    if (isConnectAgain) {
        isConnectAgain = false;
        stopRetrying();
        mvc::Facade::instance().sendNotification(layer().removeLoading);
    }
}

void DataSubway::runCallback() {
    // Moved to a local, so the callback cannot run twice and what it captured is released when
    // this method ends, even after a throw.
    Callback callback = std::move(m_func);
    m_func = nullptr;
    if (!callback)
        return;
    QString reason;
    try {
        callback();
        return;
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    } catch (...) {
        reason = QStringLiteral("unknown failure");
    }
    Log::send(QStringLiteral("response handler failed : ") + m_url + QStringLiteral(" : ") + reason);
    if (auto hook = layer().failureHook) {
        try {
            hook(m_url, reason);
        } catch (...) {
            Log::send(QStringLiteral("response failure hook failed"));
        }
    }
}

} // namespace korvane7
