#pragma once

#include "app/view/kit/DisposedFlag.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/kit/TimerSet.h"
#include "app/view/study/template/RowLink.h"
#include "runtime/core/Clock.h"
#include "runtime/display/Sprite.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// The two columns, each in its own random order; a tap on a word and then on a meaning links them
// and is judged at once. Reports by two bubbling events on itself: CORRECT (a CustomEvent whose
// data is the meaning row's shown text) and WRONG (plain). After a wrong link nothing takes a tap.
class LinkModule : public rt::Sprite, public DisposedFlag {
public:
    static inline const QString CORRECT = QStringLiteral("Correct");
    static inline const QString WRONG = QStringLiteral("Wrong");
    static constexpr int MATCHED_LOOK_DELAY_MS = 500;

    explicit LinkModule(const LinkLayout& layout);
    // English and Korean texts of the same pairs, in the same order.
    void setData(const QStringList& engs, const QStringList& kors);
    void dispose();

    // Word rows first, then meaning rows, each in shown order.
    const QList<std::shared_ptr<RowLink>>& rows() const { return m_rows; }
    std::shared_ptr<RowLink> selected() const { return m_selected; }

private:
    void makeColumn(QList<LinkData> records, double x, uint& idx);
    void onTap(rt::Event& e);
    void judge(const std::shared_ptr<RowLink>& word, const std::shared_ptr<RowLink>& meaning);
    std::shared_ptr<RowLink> rowOf(const rt::Event& e) const;

    std::shared_ptr<rt::Sprite> m_container;
    QList<std::shared_ptr<RowLink>> m_rows;
    std::shared_ptr<RowLink> m_selected;
    TimerSet m_matchTimers;
    const LinkLayout& m_layout;
};

} // namespace zel
