#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace zeltest {

class GalleryApp;

// One named state of the gallery: a drive function takes a fresh app (not yet started) to the state
// and returns false, with app.fail(...) or the driver's error, when it cannot get there.
struct GalleryState {
    QString name;
    std::function<bool(GalleryApp& app)> drive;
};

// Every state, in the order of the contact sheet. A later screen adds its rows here.
const QList<GalleryState>& galleryStates();

} // namespace zeltest
