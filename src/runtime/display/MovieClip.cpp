#include "runtime/display/MovieClip.h"

#include <QDebug>
#include <algorithm>

namespace rt {

MovieClip::MovieClip() = default;

MovieClip::MovieClip(int startFrame) : m_current(std::max(1, startFrame)), m_total(m_current) {}

MovieClip::~MovieClip() = default;

void MovieClip::setTotalFrames(int n) {
    m_total = std::max(1, n);
    if (m_current <= m_total) return;
    // (a clip still empty, as one built from a symbol is, has nothing to update)
    if (m_timeline.empty() && m_scripts.empty()) m_current = m_total;
    else enterFrame(m_total);
}

void MovieClip::addFrameLabel(const QString& label, int frame) {
    m_labels[label] = std::max(frame, 1);
    m_total = std::max(m_total, frame);
}

int MovieClip::frameOfLabel(const QString& label) const {
    auto it = m_labels.find(label);
    return it == m_labels.end() ? 0 : it->second;
}

QString MovieClip::currentFrameLabel() const {
    for (const auto& [label, frame] : m_labels) {
        if (frame == m_current) return label;
    }
    return {};
}

QString MovieClip::currentLabel() const {
    QString best;
    int bestFrame = 0;
    for (const auto& [label, frame] : m_labels) {
        if (frame <= m_current && frame > bestFrame) {
            best = label;
            bestFrame = frame;
        }
    }
    return best;
}

void MovieClip::gotoAndStop(int frame) {
    stop();
    enterFrame(frame);
}

void MovieClip::gotoAndStop(const QString& label) {
    const int frame = frameOfLabel(label);
    if (frame == 0) {
        qWarning() << "MovieClip::gotoAndStop: no frame labelled" << label;
        return;
    }
    gotoAndStop(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    play();
    enterFrame(frame);
}

void MovieClip::gotoAndPlay(const QString& label) {
    const int frame = frameOfLabel(label);
    if (frame == 0) {
        qWarning() << "MovieClip::gotoAndPlay: no frame labelled" << label;
        return;
    }
    gotoAndPlay(frame);
}

void MovieClip::play() {
    auto clock = Clock::sharedInstance();
    if (m_tick.isActiveOn(*clock)) return;
    // Not playing, or playing on a clock the run has replaced: move to the one running now.
    m_tick = TimerHandle::frameCallback(clock, [this] { tick(); }, this);
}

void MovieClip::stop() {
    m_tick.reset();
}

void MovieClip::nextFrame() {
    stop();
    enterFrame(m_current + 1);
}

void MovieClip::prevFrame() {
    stop();
    enterFrame(m_current - 1);
}

void MovieClip::tick() {
    if (m_total <= 1) return;
    enterFrame(m_current >= m_total ? 1 : m_current + 1);
}

void MovieClip::enterFrame(int frame) {
    frame = std::clamp(frame, 1, m_total);
    if (frame == m_current) return;
    m_current = frame;
    auto self = sharedAs<MovieClip>(); // a frame script may let go of the clip
    updateTimeline();
    bumpRevision(); // the children that came and went say where it changed
    auto it = m_scripts.find(frame);
    if (it != m_scripts.end() && it->second) {
        auto script = it->second;
        script();
    }
}

void MovieClip::addTimelineChild(DisplayObjectPtr child, int first, int last) {
    if (!child) return;
    m_timeline.push_back({std::move(child), std::max(1, first), std::max(first, last)});
    m_total = std::max(m_total, m_timeline.back().last == INT_MAX ? 1 : m_timeline.back().last);
    // The frame stays: of the timeline only the new child may come in (a symbol of many children
    // is built in time that grows with them, not with their square).
    const TimelineChild& entry = m_timeline.back();
    if (entry.first <= m_current && m_current <= entry.last && entry.child->parent() != this)
        showTimelineChild(m_timeline, m_timeline.size() - 1);
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (script) m_scripts[frame] = std::move(script);
    else m_scripts.erase(frame);
}

void MovieClip::updateTimeline() {
    const auto wanted = [this](const TimelineChild& entry) { return entry.first <= m_current && m_current <= entry.last; };
    const auto settled = [&](const TimelineChild& entry) { return wanted(entry) == (entry.child->parent() == this); };
    if (std::all_of(m_timeline.begin(), m_timeline.end(), settled)) return;
    const auto timeline = m_timeline; // listeners of added/removed may touch the clip
    for (size_t i = 0; i < timeline.size(); ++i) {
        if (settled(timeline[i])) continue;
        if (wanted(timeline[i])) showTimelineChild(timeline, i);
        else removeChild(timeline[i].child.get());
    }
}

void MovieClip::showTimelineChild(const std::vector<TimelineChild>& timeline, size_t i) {
    // Stack it below the next timeline child that is present, else above the previous one.
    int index = -1;
    for (size_t j = i + 1; j < timeline.size() && index < 0; ++j) {
        if (timeline[j].child->parent() == this) index = getChildIndex(timeline[j].child.get());
    }
    for (size_t j = i; j-- > 0 && index < 0;) {
        if (timeline[j].child->parent() == this) index = getChildIndex(timeline[j].child.get()) + 1;
    }
    addChildAt(timeline[i].child, std::max(index, 0));
}

} // namespace rt
