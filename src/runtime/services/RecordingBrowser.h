#pragma once

#include "runtime/services/Browser.h"

#include <QList>

namespace rt {

// A browser for tests: it opens nothing and keeps what it was asked to open.
class RecordingBrowser final : public Browser {
public:
    const QList<QUrl>& opened() const { return m_opened; }
    void setLaunchFails(bool fails) { m_fails = fails; }

protected:
    bool launch(const QUrl& url) override {
        m_opened.append(url);
        return !m_fails;
    }

private:
    QList<QUrl> m_opened;
    bool m_fails = false;
};

} // namespace rt
