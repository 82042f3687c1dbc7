#pragma once

#include "app/AppForm.h"
#include "runtime/display/Sprite.h"

#include <QString>
#include <memory>

namespace rt {
class MovieClip;
}

namespace zel {

// Base of the document class: the display container the whole application lives in.
class Zel : public rt::Sprite {
public:
    Zel();

    // Tears the whole application down: every screen, the shell and the run-long registrations
    // (only INIT stays registered).
    virtual void dispose();

    // The popup text of a refused session (it expired on the service).
    static inline const QString SESSION_EXPIRED = QStringLiteral("로그인이 만료되었습니다.^다시 로그인해 주세요.");
    // What the request layer needs of the app: the overlay names, the failure report and the new
    // login that an expired session asks for. Part of every start; tests call it on its own.
    static void installRequestHooks();

    // The intro logo clip, shown until the shell ends the intro; empty where the symbols are not
    // loaded (headless tests).
    std::shared_ptr<rt::MovieClip> logoMc;

protected:
    // The start shared by both forms, once the document is shared-owned and on the stage: fixes the
    // stage, writes the form into ZelCtrl and hands over to the facade with INIT.
    void startApplication(const QString& className, const AppForm& form);
};

} // namespace zel
