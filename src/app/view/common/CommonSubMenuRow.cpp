#include "app/view/common/CommonSubMenuRow.h"

#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace zel {

CommonSubMenuRow::CommonSubMenuRow()
    : SymbolView(QStringLiteral("CommonSubMenuRow")), m_tf(part<rt::TextField>(QStringLiteral("tf"))) {
    m_tf->setMouseEnabled(false);
}

void CommonSubMenuRow::setData(const QString& text) {
    m_text = text;
    m_tf->setText(text);
}

void CommonSubMenuRow::makeTopLine() {
    if (m_topLine) return;
    m_topLine = std::make_shared<rt::Shape>();
    m_topLine->setName(QStringLiteral("topLine"));
    // A one-pixel band rather than a stroke: crisp, and it has bounds of its own.
    auto& g = m_topLine->graphics();
    g.beginFill(LINE_COLOUR);
    g.drawRect(LINE_FROM_X, 0, LINE_TO_X - LINE_FROM_X, 1);
    g.endFill();
    addChild(m_topLine);
}

void CommonSubMenuRow::dispose() {
    m_topLine.reset();
    SymbolView::dispose();
}

} // namespace zel
