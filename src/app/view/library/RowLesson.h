#pragma once

#include "app/view/common/Row.h"

#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// One lesson of the lesson list: its name and word count, the member's progress and mastery as
// figures and bars, and a spot when it is the member's most recent lesson. A tap dispatches
// EVENT_OPEN (not bubbling); the page then opens this row's menu.
class RowLesson : public Row {
public:
    static inline const QString EVENT_OPEN = QStringLiteral("EVENT_OPEN");
    // The bars' widths at 100.
    static constexpr double BAR_FULL = 370;
    static constexpr double BAR_MASTER_FULL = 220;
    // The name field is this much wider than its text; the icon and the count follow at this gap.
    static constexpr double NAME_PAD = 15;
    static constexpr double GAP = 11;

    RowLesson();

    // The record is a lesson row of the service (korvane7::JsonReader).
    void setData(const std::any& record) override;
    void openMenu();
    void closeMenu();
    void dispose() override;

    const QString& code() const { return m_code; }
    const QString& lessonName() const { return m_lessonName; }
    bool isPossibleLstudy() const { return m_isPossibleLstudy; }
    int dPer() const { return m_dPer; }
    int lPer() const { return m_lPer; }
    bool isMenuOpen() const;

private:
    void onClick();

    std::shared_ptr<rt::TextField> m_lessonNameTf;
    std::shared_ptr<rt::TextField> m_perTf;
    std::shared_ptr<rt::TextField> m_perMasterTf;
    std::shared_ptr<rt::TextField> m_cntTf;
    std::shared_ptr<rt::DisplayObject> m_bar;
    std::shared_ptr<rt::DisplayObject> m_barMaster;
    std::shared_ptr<rt::DisplayObject> m_offBg;
    std::shared_ptr<rt::DisplayObject> m_depthIcon;
    std::shared_ptr<rt::DisplayObject> m_spot;
    QString m_code;
    QString m_lessonName;
    bool m_isPossibleLstudy = false;
    int m_dPer = 0;
    int m_lPer = 0;
    bool m_listening = false;
};

} // namespace zel
