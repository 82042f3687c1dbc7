#pragma once

#include "app/view/common/Row.h"

#include <memory>

namespace rt {
class TextField;
}

namespace zel {

class HoverMark;

// One lesson of the desktop lesson list (symbol "RowLessonDesktop"): its name and word count, the
// progress and master figures with their bars, the highlight of the picked row and the marker of the
// member's most recent lesson. A click sends the plain EVENT_OPEN.
class RowLessonDesktop : public Row {
public:
    static inline const QString EVENT_OPEN = QStringLiteral("EVENT_OPEN");
    static constexpr double BAR_FULL = 300;
    static constexpr double BAR_MASTER_FULL = 219;

    RowLessonDesktop();
    ~RowLessonDesktop() override;

    void setData(const std::any& record) override;
    void select();
    void closeMenu();
    // Clears what the row shows and the figures it keeps, so that picking it again goes by the reset.
    void reset();
    void dispose() override;

    const QString& code() const { return m_code; }
    const QString& lessonName() const { return m_lessonName; }
    int dPer() const { return m_dPer; }
    int lPer() const { return m_lPer; }
    bool isPossibleLstudy() const { return m_isPossibleLstudy; }
    bool isSelected() const;

private:
    void onClick();

    std::shared_ptr<rt::TextField> m_lessonNameTf, m_cntTf, m_perTf, m_perMasterTf;
    std::shared_ptr<rt::DisplayObject> m_bar, m_barMaster, m_offBg, m_spot;
    std::unique_ptr<HoverMark> m_hover;
    QString m_code;
    QString m_lessonName;
    int m_dPer = 0;
    int m_lPer = 0;
    bool m_isPossibleLstudy = false;
    bool m_listening = false;
};

} // namespace zel
