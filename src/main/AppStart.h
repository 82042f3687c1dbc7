#pragma once

// What both executables do before and after their document class starts: the Qt application, the
// run's clock and services, the drawn symbols and the real window.

#include "runtime/core/Clock.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StageWindow.h"
#include "runtime/display/SymbolError.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/services/QtNativeFieldHost.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlDatabase>
#include <cstdio>
#include <future>
#include <memory>

namespace zelmain {

inline void prepareApplication(QApplication& app, const QString& name) {
    QApplication::setApplicationName(name);
    QApplication::setOrganizationName(QStringLiteral("Zelvarin"));
    app.setQuitOnLastWindowClosed(true);
    // The clock is driven by this event loop from here on.
    rt::Clock::instance();
}

// Begins reading the drawn symbols on threads of their own while the application object and the
// window are made; first thing in main().
inline void startReadingSymbols() { rt::SymbolLibrary::startLoadingAll(); }

// Fills the system's font database on a thread of its own (it is shared and locked), so the first
// text laid out does not wait for it; the future is kept to the end of main().
[[nodiscard]] inline std::future<void> warmFontDatabase() {
    return std::async(std::launch::async, [] { (void)QFontDatabase::families(); });
}

// Loads the SQLite driver plugin and its library on a thread of its own while the window is made, so
// the intro opens the local database without waiting for them; the future is kept to the end of main().
[[nodiscard]] inline std::future<void> loadDatabaseDriver() {
    return std::async(std::launch::async, [] {
        const QString connection = QStringLiteral("zel-driver-load");
        (void)QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        QSqlDatabase::removeDatabase(connection);
    });
}

// Takes in every drawn symbol; a broken symbol file stops the start with its reason.
inline bool loadSymbols() {
    try {
        rt::SymbolLibrary::instance().loadAll();
        return true;
    } catch (const rt::SymbolError& error) {
        std::fprintf(stderr, "zelvarin: %s\n", qPrintable(QString::fromUtf8(error.what())));
        return false;
    }
}

// The phone form's window: the whole stage when the screen is tall enough, else scaled down to it.
inline QSize phoneWindowSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().height() - 60 : 1334;
    const int height = std::max(400, std::min(static_cast<int>(rt::Stage::DEFAULT_HEIGHT), available));
    return {static_cast<int>(height * rt::Stage::DEFAULT_WIDTH / rt::Stage::DEFAULT_HEIGHT), height};
}

// Native text fields of the forms float over this window from here on.
inline std::shared_ptr<rt::QtNativeFieldHost> attachNativeFields(rt::StageWindow& window) {
    return rt::QtNativeFieldHost::attach(window);
}

} // namespace zelmain
