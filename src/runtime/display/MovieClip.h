#pragma once

#include "runtime/core/TimerHandle.h"
#include "runtime/display/Sprite.h"

#include <functional>
#include <map>

namespace rt {

// A sprite with a timeline: frames numbered from 1, frame labels, children that exist on a span of
// frames, and frame scripts. A playing clip moves one frame on every frame tick of the clock and
// wraps from the last frame to frame 1. A new clip stands on frame 1, stopped.
// A frame number past either end shows the nearest end frame; an unknown label changes nothing.
class MovieClip : public Sprite {
public:
    MovieClip();
    // A clip that stands on `startFrame` from the start: children given to it later come in for
    // that frame only (a symbol built into it builds no other frame's content first).
    explicit MovieClip(int startFrame);
    ~MovieClip() override;

    int currentFrame() const { return m_current; }
    int totalFrames() const { return m_total; }
    void setTotalFrames(int n);
    bool isPlaying() const { return m_tick.isActive(); }

    void addFrameLabel(const QString& label, int frame);
    // 0 when there is no such label.
    int frameOfLabel(const QString& label) const;
    // The label of the current frame, or empty.
    QString currentFrameLabel() const;
    // The label of the current frame or of the nearest labelled frame before it.
    QString currentLabel() const;

    void gotoAndStop(int frame);
    void gotoAndStop(const QString& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const QString& label);
    void play();
    void stop();
    void nextFrame();
    void prevFrame();

    // A child that is in the clip only on frames first..last, stacked in the order such children
    // were declared (below children added by code). The clip keeps it while it is off its frames.
    void addTimelineChild(DisplayObjectPtr child, int first, int last);
    // Runs when the clip enters `frame` (by playing or by a goto that changes the frame).
    // An empty function removes the script.
    void addFrameScript(int frame, std::function<void()> script);

private:
    struct TimelineChild {
        DisplayObjectPtr child;
        int first;
        int last;
    };
    void enterFrame(int frame);
    void updateTimeline();
    // Adds timeline[i] at its place among the timeline children present (the child is added
    // last: listeners of added may touch the clip and its timeline).
    void showTimelineChild(const std::vector<TimelineChild>& timeline, size_t i);
    void tick();

    int m_current = 1;
    int m_total = 1;
    std::map<QString, int> m_labels;
    std::vector<TimelineChild> m_timeline;
    std::map<int, std::function<void()>> m_scripts;
    TimerHandle m_tick;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

} // namespace rt
