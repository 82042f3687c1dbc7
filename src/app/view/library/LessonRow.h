#pragma once

#include "app/view/common/Row.h"

#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// One lesson of a lesson list, in either form: the lesson's code and name, the figures it keeps and
// shows (progress and master, each with its bar; whether long-term study has begun), the highlight of
// the picked row and the marker of the member's most recent lesson. A click sends the plain
// EVENT_OPEN. The forms draw the row and lay out its name and word count.
class LessonRow : public Row {
public:
    static inline const QString EVENT_OPEN = QStringLiteral("EVENT_OPEN");

    // The record is a lesson row of the service (korvane7::JsonReader).
    void setData(const std::any& record) override;
    void select();
    void closeMenu();
    bool isSelected() const;
    // Clears what the row shows and the figures it keeps, so that picking it again goes by the reset.
    void reset();
    void dispose() override;

    const QString& code() const { return m_code; }
    const QString& lessonName() const { return m_lessonName; }
    int dPer() const { return m_dPer; }
    int lPer() const { return m_lPer; }
    bool isPossibleLstudy() const { return m_isPossibleLstudy; }

protected:
    // `barFull` and `barMasterFull`: the bars' widths at 100.
    LessonRow(const QString& symbol, double barFull, double barMasterFull);
    // Shows the lesson's name and its count text ("120단어") in the form's layout.
    virtual void showName(const QString& name, const QString& count) = 0;

    std::shared_ptr<rt::TextField> m_lessonNameTf, m_cntTf;

private:
    void onClick();
    void showFigures();

    const double m_barFull;
    const double m_barMasterFull;
    std::shared_ptr<rt::TextField> m_perTf, m_perMasterTf;
    std::shared_ptr<rt::DisplayObject> m_bar, m_barMaster, m_offBg, m_spot;
    QString m_code;
    QString m_lessonName;
    int m_dPer = 0;
    int m_lPer = 0;
    bool m_isPossibleLstudy = false;
    bool m_listening = false;
};

} // namespace zel
