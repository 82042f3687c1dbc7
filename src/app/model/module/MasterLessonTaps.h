#pragma once

namespace zel {

// What a tap on a lesson of the mastered-word lists does, in both forms. The first tap asks the
// service for the lesson's words, once ever; they unfold when they arrive; from then on each tap
// folds or unfolds them. `isShow` is the toggle of those later taps: set, the next tap unfolds;
// clear, it folds (so the first tap after the words came folds them).
//
// A word reply does not name its lesson, so a list lets one lesson wait at a time (mayTap): a
// first tap on another lesson meanwhile would send its words to the wrong row.
class MasterLessonTaps {
public:
    enum class Step { None, Ask, Fold, Unfold };

    // The step a tap takes now, and the state it leaves.
    Step tap() {
        if (!m_hasAsked) {
            m_hasAsked = true;
            m_isWaitData = true;
            return Step::Ask;
        }
        if (m_isWaitData) return Step::None; // the words are on their way
        const Step step = m_isShow ? Step::Unfold : Step::Fold;
        m_isShow = !m_isShow;
        return step;
    }
    // The words came: they unfold.
    void wordsArrived() { m_isWaitData = false; }

    bool hasAsked() const { return m_hasAsked; }
    bool isWaitData() const { return m_isWaitData; }
    bool isShow() const { return m_isShow; }
    bool isUnfolded() const { return m_hasAsked && !m_isWaitData && !m_isShow; }

    // Whether a tap on `row` may go ahead, among the list's `taps` (pointers to each row's state):
    // a row that would ask waits while another row waits for its words.
    template <class List>
    static bool mayTap(const List& taps, const MasterLessonTaps& row) {
        if (row.hasAsked()) return true;
        for (const MasterLessonTaps* other : taps)
            if (other && other->isWaitData()) return false;
        return true;
    }

private:
    bool m_hasAsked = false;
    bool m_isWaitData = false;
    bool m_isShow = false;
};

} // namespace zel
