/*
 * Drives one owned stage without a window: each input call goes straight to a handler of the
 * Stage, and the picture is drawn through Renderer only when asked for. The compound gestures are
 * built from the single ones, so a tap is a move, a press and a release, and a typed character is
 * a key down followed by its key up.
 */
#include "runtime/display/HeadlessStage.h"

#include "runtime/display/KeyCode.h"
#include "runtime/display/Renderer.h"

namespace rt {

HeadlessStage::HeadlessStage(double width, double height) : m_stage(std::make_shared<Stage>(width, height)) {}

void HeadlessStage::press(QPointF p, Stage::Modifiers m) { m_stage->handlePointerDown(p, m); }
void HeadlessStage::move(QPointF p, Stage::Modifiers m) { m_stage->handlePointerMove(p, m); }
void HeadlessStage::release(QPointF p, Stage::Modifiers m) { m_stage->handlePointerUp(p, m); }

void HeadlessStage::tap(QPointF p, Stage::Modifiers m) {
    move(p, m);
    press(p, m);
    release(p, m);
}

void HeadlessStage::drag(QPointF from, QPointF to, int steps) {
    move(from);
    press(from);
    // At least one step, so the division below never meets zero. From x = 0 to x = 10 in 5 steps
    // the moves go to 2, 4, 6, 8 and 10.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (double(i) / steps));
    release(to);
}

void HeadlessStage::wheel(QPointF p, int notches) {
    m_stage->handleWheel(p, notches * 3);
}

bool HeadlessStage::key(int keyCode, Stage::Modifiers m, const QString& text) {
    // The answer is that of the key down alone; the key up follows even when it was false, so no
    // key stays held.
    const bool result = keyDown(keyCode, m, text);
    keyUp(keyCode, m);
    return result;
}

bool HeadlessStage::keyDown(int keyCode, Stage::Modifiers m, const QString& text) {
    return m_stage->handleKeyDown(keyCode, m, text);
}

bool HeadlessStage::keyUp(int keyCode, Stage::Modifiers m) {
    return m_stage->handleKeyUp(keyCode, m);
}

void HeadlessStage::typeText(const QString& text) {
    for (QChar c : text) {
        int code = 0;
        const QChar up = c.toUpper();
        if (up >= QLatin1Char('A') && up <= QLatin1Char('Z')) code = KeyCode::A + (up.unicode() - 'A');
        else if (c.isDigit() && c.unicode() < 128) code = KeyCode::NUMBER_0 + (c.unicode() - '0');
        else if (c == QLatin1Char(' ')) code = KeyCode::SPACE;
        else if (c == QLatin1Char('\'')) code = KeyCode::QUOTE;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) code = KeyCode::ENTER;
        Stage::Modifiers m;
        // Code 0 still carries its text, and only capitals set shift: "a" and "A" share a code and
        // differ here.
        m.shift = c.isUpper();
        // A line break goes as a bare key, without text.
        if (code == KeyCode::ENTER) key(code, m);
        else key(code, m, QString(c));
    }
}

void HeadlessStage::compose(const QString& preedit) {
    m_stage->handleInputMethod(preedit, {});
}

void HeadlessStage::commit(const QString& text, const QString& nextPreedit) {
    m_stage->handleInputMethod(nextPreedit, text);
}

QImage HeadlessStage::render(double scale) const {
    return Renderer::renderStage(*m_stage, scale);
}

bool HeadlessStage::savePng(const QString& path, double scale) const {
    return render(scale).save(path, "PNG");
}

} // namespace rt
