#pragma once

#include <QString>

namespace rt {

// The application's own data folder (downloaded images, the local database). It is the standard
// app-data location unless a test (or the app) sets another one.
class StorageFolder {
public:
    // Absolute, cleaned; created when missing.
    static QString root();
    // An empty path goes back to the standard location.
    static void setRoot(const QString& path);

    // The absolute path of `relative` inside the folder, or an empty text when it is empty, absolute,
    // or would lead outside the folder ("..", a link pointing out). Both "/" and "\" separate folders.
    static QString resolve(const QString& relative);
    static bool contains(const QString& absolutePath);
};

} // namespace rt
