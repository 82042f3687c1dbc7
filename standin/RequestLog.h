#pragma once

#include <QString>
#include <functional>

namespace standin {

struct ServiceRequest;
struct ServiceReply;

// One line per request: method, path, the variables (secrets and personal data masked) and the status.
class RequestLog {
public:
    using Sink = std::function<void(const QString& line)>;

    // The variables whose values never reach the log.
    static bool isMasked(const QString& name);
    static QString line(const ServiceRequest& request, const ServiceReply& reply);

    // Where lines go; stderr by default.
    static void setSink(Sink sink);
    static void write(const QString& line);
};

} // namespace standin
