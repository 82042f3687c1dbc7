#pragma once

#include "app/view/kit/SymbolView.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rt {
class Shape;
}

namespace zel {

class CommonSubMenuRow;

// The action sheet: over a dimmed screen, one text row per entry stacked 23 above a separate cancel
// part. It reports "complete" after a choice and knows nothing of the entries' meaning: its owner
// reads `select` (the chosen entry's text, or CommunityView::M_CANCEL "취소" when cancelled), stops
// listening and disposes it.
class CommonSubMenu : public SymbolView {
public:
    static constexpr double GAP = 23;
    static constexpr double DIM_ALPHA = 0.3;
    static constexpr double DESKTOP_ROW_X = 417;

    CommonSubMenu();
    ~CommonSubMenu() override;

    // The entries, top first.
    void make(const QStringList& entries);
    const QString& select() const { return m_select; }
    void dispose() override;

    const QList<std::shared_ptr<CommonSubMenuRow>>& rows() const { return m_rows; }
    const std::shared_ptr<rt::Sprite>& rowContainer() const { return m_rowContainer; }

private:
    void onSelect(rt::Event& event);
    void onCancel();

    std::shared_ptr<rt::Shape> m_dim;
    std::shared_ptr<rt::DisplayObject> m_topBg;
    std::shared_ptr<rt::DisplayObject> m_bottomBg;
    std::shared_ptr<rt::DisplayObject> m_cancelBtn;
    std::shared_ptr<rt::DisplayObject> m_backgroundBtn;
    std::shared_ptr<rt::Sprite> m_rowContainer;
    QList<std::shared_ptr<CommonSubMenuRow>> m_rows;
    QList<double> m_rowHeights;
    QString m_select;
};

} // namespace zel
