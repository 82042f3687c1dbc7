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
    auto& g = m_topLine->graphics();
    g.lineStyle(1, LINE_COLOUR);
    g.moveTo(LINE_FROM_X, 0);
    g.lineTo(LINE_TO_X, 0);
    addChild(m_topLine);
}

void CommonSubMenuRow::dispose() {
    m_topLine.reset();
    SymbolView::dispose();
}

} // namespace zel
