/*
 * Shows a number over a background whose frame is chosen by the mode string, so each mode passed
 * in must be a frame label there.
 */
#include "app/view/study/template/component/RowChoiceNumIcon.h"

#include "runtime/display/TextField.h"

namespace zel {

RowChoiceNumIcon::RowChoiceNumIcon(const QString& symbol) : SymbolView(symbol) {
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
}

void RowChoiceNumIcon::setNumber(uint n) { m_tf->setText(QString::number(n)); }

void RowChoiceNumIcon::setMode(const QString& mode) { m_bg->gotoAndStop(mode); }

} // namespace zel
