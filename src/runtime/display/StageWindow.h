#pragma once

#include "runtime/core/Trackable.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StageRepaint.h"

#include <QTransform>
#include <QWidget>

namespace rt {

// The real window of a run: shows the stage scaled to the window (exact fit in the phone form:
// stretched to fill it), repaints on the frame tick where something changed (StageRepaint: the
// region of the changes since the last paint, the rest of the window kept), and turns Qt input
// into stage input (mouse as touch in the phone form, keys with their codes, wheel notches,
// input-method composition for the focused field).
//
// Native widgets (the text-input fields laid over the stage) go into overlayLayer(): a child layer
// over the whole stage that takes the pointer only where it has visible children. Place them with
// stageToWindow(); stageTransformChanged() tells when it moved (resize).
class StageWindow : public QWidget {
    Q_OBJECT
public:
    enum class Form { Phone, Desktop };

    explicit StageWindow(StagePtr stage, Form form = Form::Phone, QWidget* parent = nullptr);
    ~StageWindow() override;

    // Called before the QApplication is made. On X a window's frames then go to the server through
    // the connection rather than a shared-memory image: with shared memory, every paint over the
    // area sent last first waits for a round trip to the server (so that it has read the image),
    // which wakes the app's X reader thread and the main thread once more each frame. What is set
    // in the environment already stays.
    static void prepareBeforeApplication();

    const StagePtr& stage() const { return m_stage; }
    Form form() const { return m_form; }
    QTransform stageToWindow() const;
    QPointF windowToStage(QPointF p) const;
    QWidget* overlayLayer() const { return m_overlay; }

Q_SIGNALS:
    void stageTransformChanged(const QTransform& stageToWindow);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void frameTick();
    void updateOverlayMask();
    void updateInputMethodState();

    StagePtr m_stage;
    StageRepaint m_repaint;
    Form m_form;
    QWidget* m_overlay;
    quint64 m_paintedRevision = 0;
    int m_wheelEighths = 0; // a touchpad's small wheel steps add up to notches
    Trackable m_life; // frame callbacks stop with the window
};

} // namespace rt
