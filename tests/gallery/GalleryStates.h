#pragma once

#include "app/AppForm.h"

#include <QList>
#include <QString>
#include <functional>

namespace zeltest {

class GalleryApp;

// One named state of the gallery: a drive function takes a fresh app (not yet started) to the state
// and returns false, with app.fail(...) or the driver's error, when it cannot get there. The app
// runs in the state's form: a desktop state's picture is 1280 x 960 and goes on the desktop
// contact sheet.
struct GalleryState {
    QString name;
    std::function<bool(GalleryApp& app)> drive;
    zel::AppForm form = zel::AppForm::phone();
};

// Every state, in the order of the contact sheet. A later screen adds its rows here.
const QList<GalleryState>& galleryStates();

} // namespace zeltest
