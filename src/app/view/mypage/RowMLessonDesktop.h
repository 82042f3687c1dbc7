#pragma once

#include "app/model/module/MasterLessonTaps.h"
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

class HoverMark;
class RowMasterCardDesktop;

// One lesson with mastered words in the desktop list: its category picture, name and count, and
// under it, once asked for, its words. A click on the row's background reports rt::Event::COMPLETE
// (not bubbling) to the list, which answers with doClick() (MasterLessonTaps decides what it does).
// 10 ms after folding or unfolding the row reports rt::Event::CHANGE (bubbling) so the list lays its
// rows out again.
class RowMLessonDesktop : public Row {
public:
    // The first word line stands this far below the row's top.
    static constexpr double WORDS_Y = 59;
    static constexpr int CHANGE_DELAY_MS = 10;

    RowMLessonDesktop();
    ~RowMLessonDesktop() override;

    using Row::setData;
    void setListData(const korvane7::JsonReader& row);
    // The words of the lesson, as the service sent them; they unfold.
    void setViewData(const QList<korvane7::JsonReader>& words);
    void doClick();
    void dispose() override;

    const QString& code() const { return m_code; }
    int masterCnt() const { return m_masterCnt; }
    const MasterLessonTaps& taps() const { return m_taps; }
    bool isWaitData() const { return m_taps.isWaitData(); }
    bool isShow() const { return m_taps.isShow(); }
    bool isUnfolded() const { return m_taps.isUnfolded(); }
    // The number of word lines.
    int depthLength() const { return int(m_viewBundle.size()); }
    const QList<std::shared_ptr<RowMasterCardDesktop>>& viewBundle() const { return m_viewBundle; }

private:
    void onClick();
    void unfold();
    void fold();
    void reportChangeSoon();

    std::shared_ptr<rt::DisplayObject> m_bg;
    std::shared_ptr<rt::MovieClip> m_cateTitle;
    std::shared_ptr<rt::MovieClip> m_stateMc;
    std::shared_ptr<rt::TextField> m_lessonTf;
    std::shared_ptr<rt::TextField> m_masterTf;
    std::unique_ptr<HoverMark> m_hover;
    QList<std::shared_ptr<RowMasterCardDesktop>> m_viewBundle;
    MasterLessonTaps m_taps;
    QString m_code;
    int m_masterCnt = 0;
    bool m_listening = false;
    rt::TimerHandle m_changeTimer;
};

} // namespace zel
