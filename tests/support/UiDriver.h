#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/Stage.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace rt {
class HeadlessNativeField;
class ManualClock;
class TextField;
} // namespace rt

namespace zeltest {

// Drives the app as a person does, through the stage: finds objects by instance-name path, taps and
// drags them through the stage's own hit test (so mouseEnabled, mouseChildren, masks and whatever
// lies on top are real), types into drawn and native fields, presses keys and moves the manual clock.
// For the desktop form it moves the pointer as a mouse does: it rests over an object (its over
// look), turns the wheel, holds a drag across frames, and sends physical keys and letters.
//
// A path is instance names joined by dots, each found below the one before at any depth, nearest
// first: "user.loginPage.loginBtn". Two objects of one name at the same nearest depth are an error.
//
// Every action returns false when it cannot be done as a person would do it — the object is missing,
// hidden, off the stage, disabled or covered — and error() then says why, naming what covers it.
// Use it through ZEL_UI, which fails the test with that message:
//     ZEL_UI(ui, tap("user.loginPage.loginBtn"));
//     ZEL_UI(ui, waitUntil([&] { return ui.isShown("main.menu"); }, 5000));
class UiDriver {
public:
    UiDriver(rt::HeadlessStage& host, rt::ManualClock& clock);

    // --- finding
    // The object at `path`, or null (error() says which part of the path was not found).
    rt::DisplayObjectPtr find(const QString& path) const;
    template <class T>
    std::shared_ptr<T> findAs(const QString& path) const {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    // Found, on the stage, and shown: visible with some alpha all the way up, not fully masked out.
    bool isShown(const QString& path) const;
    // The text of the text field at `path` (empty when there is none).
    QString text(const QString& path) const;
    // The path from the stage to an object, each level by its instance name (or its class).
    static QString pathOf(const rt::DisplayObject* object);

    // --- pointer
    // Press and release at the centre of the object's visible bounds.
    [[nodiscard]] bool tap(const QString& path);
    // Press at the object's centre, move by (dx, dy) in `steps` steps of one frame each, release.
    [[nodiscard]] bool drag(const QString& path, double dx, double dy, int steps = 8);
    // Whether a tap on `path` would reach it (error() says why not); nothing is pressed.
    [[nodiscard]] bool canTap(const QString& path) const;

    // --- pointer, as a mouse moves it (the desktop form): between presses it rests somewhere
    // Brings the pointer to rest over the object's centre, so that it hears its roll-over and shows
    // its over look; false when a pointer could not get there (hidden, covered, disabled).
    [[nodiscard]] bool hover(const QString& path);
    // Takes the pointer off the stage: nothing is under it, every over look goes.
    void leave();
    // Whether the object's place on the stage looks different with the pointer resting on it than
    // with the pointer away (its over look); the pointer stays on it.
    [[nodiscard]] bool showsOverLook(const QString& path);
    // Turns the mouse wheel `notches` notches with the pointer over the object: positive away from
    // the user (towards the list's top), each notch 3 wheel units.
    [[nodiscard]] bool wheel(const QString& path, int notches);
    // A drag in its parts, for what is seen while it lasts (a scroll bar's thumb mid-drag): press on
    // the object's centre, move by (dx, dy) from where the pointer is in `steps` steps of one frame
    // each, release where the pointer is.
    [[nodiscard]] bool press(const QString& path);
    void moveBy(double dx, double dy, int steps = 8);
    void release();

    // --- text and keys
    // Types `text` into the field at `path`: a drawn input field is tapped (so it takes the focus)
    // and typed into key by key; a drawn object that a native field lies over is tapped through to
    // that native field, which is typed into. The focus stays in the field.
    [[nodiscard]] bool type(const QString& path, const QString& text);
    // A physical key: down and up on the stage's focus (or the focused native field), with the
    // modifiers held; false when the key down was prevented on the stage.
    bool key(int keyCode, const QString& text = {}, rt::Stage::Modifiers modifiers = {});
    // Letters, digits, space, apostrophe and Enter ("\n") as a keyboard sends them, key by key
    // (capitals with Shift held), to the stage's focus, or typed into the focused native field.
    void keys(const QString& typed);
    // The visible native field over the object at `path`, or null.
    rt::HeadlessNativeField* nativeFieldAt(const QString& path) const;

    // --- time
    void advance(qint64 ms);
    void frames(int n = 1);
    // Moves the clock a frame at a time until `condition` holds (checked first) or `boundMs` passed.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition, qint64 boundMs, const QString& what = {});
    // Until the object at `path` is shown and a tap would reach it.
    [[nodiscard]] bool waitForTappable(const QString& path, qint64 boundMs);

    const QString& error() const { return m_error; }
    rt::HeadlessStage& host() { return m_host; }
    rt::Stage& stage() { return m_host.stage(); }

private:
    // The object and the stage point a tap on it would press, or null with error() set.
    rt::DisplayObjectPtr reachable(const QString& path, QPointF* point) const;
    QString whyHidden(const rt::DisplayObject& object) const;
    bool fail(const QString& message) const;
    rt::HeadlessNativeField* focusedNativeField() const;

    rt::HeadlessStage& m_host;
    rt::ManualClock& m_clock;
    mutable QString m_error;
};

} // namespace zeltest

// Runs a driver action and fails the test with the driver's reason when it cannot be done.
#define ZEL_UI(driver, action)                                                                          \
    do {                                                                                                \
        if (!(driver).action) QFAIL(qPrintable(QStringLiteral(#action ": ") + (driver).error()));        \
    } while (false)
