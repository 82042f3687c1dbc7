#pragma once

#include "app/view/common/Row.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/core/TimerHandle.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

class RowMasterCard;

// One lesson with mastered words: its name, category colour and count. The first tap asks for the
// lesson's words (once, ever) and they unfold when they arrive; later taps fold and unfold them.
// 10 ms after folding or unfolding the row reports EVENT_CHANGE (bubbling) so the page lays its
// rows out again.
class RowMasterLesson : public Row {
public:
    static inline const QString EVENT_CLICK = QStringLiteral("RowMasterLesson_CLICK");
    static inline const QString EVENT_CHANGE = QStringLiteral("RowMasterLesson_CHANGE");
    // Words unfold from this far below the row's top.
    static constexpr double WORDS_Y = 134;
    static constexpr int CHANGE_DELAY_MS = 10;

    RowMasterLesson();
    ~RowMasterLesson() override;

    // The record is a lesson row of the service (korvane7::JsonReader).
    void setListData(const std::any& record);
    // Makes the word rows of the reply and unfolds them.
    void setViewData(const QList<korvane7::JsonReader>& rows);
    // The answer to a tap the page has let through.
    void doClick();
    void dispose() override;

    // Asked for its words and waiting for them.
    bool isWaitData = false;

    const QString& lessonIdx() const { return m_lessonIdx; }
    int masterCnt() const { return m_masterCnt; }
    bool hasAsked() const { return m_hasAsked; }
    bool isUnfolded() const;
    const QList<std::shared_ptr<RowMasterCard>>& words() const { return m_words; }

private:
    void onTap();
    void unfold();
    void fold();
    void reportChangeSoon();

    std::shared_ptr<rt::MovieClip> m_cateBg;
    std::shared_ptr<rt::MovieClip> m_stateMc;
    std::shared_ptr<rt::TextField> m_lessonTf;
    std::shared_ptr<rt::TextField> m_masterTf;
    std::shared_ptr<rt::DisplayObject> m_clickAreaBtn;
    QList<std::shared_ptr<RowMasterCard>> m_words;
    QString m_lessonIdx;
    int m_masterCnt = 0;
    bool m_hasAsked = false;
    bool m_isShown = false;
    bool m_listening = false;
    rt::TimerHandle m_changeTimer;
};

} // namespace zel
