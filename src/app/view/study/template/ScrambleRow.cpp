#include "app/view/study/template/ScrambleRow.h"

#include "app/model/module/TfAsister.h"
#include "app/view/study/template/BracketRange.h"
#include "runtime/display/TextField.h"

#include <cmath>

namespace zel {

namespace {
QString withoutCaret(QString text) { return text.remove(QLatin1Char('^')); }
QString withoutBrackets(QString text) { return text.remove(QLatin1Char('(')).remove(QLatin1Char(')')); }

// The tile's rounded ends are this wide; the middle stretches between them.
constexpr double CAP = 20;
} // namespace

ScrambleRow::ScrambleRow() : SymbolView(QStringLiteral("ScrambleRow")) {
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
    m_capL = part(QStringLiteral("bg.capL"));
    m_mid = part(QStringLiteral("bg.mid"));
    m_capR = part(QStringLiteral("bg.capR"));
    m_tf->setMouseEnabled(false);
    setMouseChildren(false);
    setButtonMode(true);
}

void ScrambleRow::setData(const QString& chunk) {
    m_shown = withoutCaret(chunk).replace(QStringLiteral(") ("), QStringLiteral(" ")).replace(QStringLiteral(")("), QStringLiteral(" "));
    m_tf->setText(m_shown);
    fitWidth();
}

void ScrambleRow::bracketColor(quint32 colour) {
    if (!m_shown.contains(QLatin1Char('(')) && !m_shown.contains(QLatin1Char(')'))) return;
    m_tf->setText(withoutBrackets(m_shown));
    const BracketRange range = BracketRange::of(m_shown);
    if (range.begin >= 0 && range.end > range.begin) TfAsister::setColorBetween(*m_tf, colour, range.begin, range.end);
    fitWidth();
}

QString ScrambleRow::getText() const { return m_tf->text(); }

double ScrambleRow::bgWidth() const { return m_capR->x() + CAP; }

void ScrambleRow::fitWidth() {
    const double fieldWidth = m_tf->textWidth() + 25;
    m_tf->setWidth(fieldWidth);
    m_tf->setX(20);
    // Whole pixels, and the parts side by side without overlapping: no seam where they meet, and a
    // dimmed tile stays one even tint.
    const double bgWidth = std::ceil(fieldWidth + 40);
    m_mid->setX(CAP);
    m_mid->setWidth(std::max(1.0, bgWidth - 2 * CAP));
    m_capR->setX(CAP + m_mid->width());
}

} // namespace zel
