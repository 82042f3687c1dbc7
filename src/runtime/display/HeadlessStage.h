#pragma once

#include "runtime/display/Stage.h"

#include <QImage>
#include <QString>

namespace rt {

// A stage without a window, for tests and tools: synthetic pointer, key and text input in stage
// coordinates and rendering to an image on demand. Time is whatever clock is installed (tests use
// the manual clock and step frames themselves).
class HeadlessStage {
public:
    explicit HeadlessStage(double width = Stage::DEFAULT_WIDTH, double height = Stage::DEFAULT_HEIGHT);

    Stage& stage() { return *m_stage; }
    const StagePtr& stagePtr() const { return m_stage; }
    DisplayObjectPtr addChild(DisplayObjectPtr child) { return m_stage->addChild(std::move(child)); }

    void press(QPointF p, Stage::Modifiers m = {});
    void move(QPointF p, Stage::Modifiers m = {});
    void release(QPointF p, Stage::Modifiers m = {});
    // Press and release at one point.
    void tap(QPointF p, Stage::Modifiers m = {});
    void tap(double x, double y) { tap(QPointF(x, y)); }
    // Press at `from`, move in `steps` equal steps to `to`, release there.
    void drag(QPointF from, QPointF to, int steps = 5);
    void wheel(QPointF p, int notches);

    // Key down then up; returns false when a listener prevented the key down.
    bool key(int keyCode, Stage::Modifiers m = {}, const QString& text = {});
    bool keyDown(int keyCode, Stage::Modifiers m = {}, const QString& text = {});
    bool keyUp(int keyCode, Stage::Modifiers m = {});
    // Types each character as a key press with its text (what a keyboard would send).
    void typeText(const QString& text);
    // Input-method composition and commit (e.g. Korean syllables being built).
    void compose(const QString& preedit);
    void commit(const QString& text, const QString& nextPreedit = {});

    QImage render(double scale = 1) const;
    bool savePng(const QString& path, double scale = 1) const;

private:
    StagePtr m_stage;
};

} // namespace rt
