/*
 * Shows a card's example sentence above its translation in a box that grows with the text.
 * markTargets() strips the markup from the English sentence and returns the plain text with the
 * ranges to highlight. The constructor fills both fields, stacks them by their measured heights,
 * stretches the row if needed and colours the ranges last. The close button disposes of the view.
 */
#include "app/view/study/SentenceView.h"

#include "app/model/ZelCtrl.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr double TEXT_PAD = 8;
constexpr double LINE_GAP = 17;
} // namespace

SentenceView::Marked SentenceView::markTargets(const QString& example) {
    Marked marked;
    int open = -1;
    for (const QChar c : example) {
        if (c == QLatin1Char('(')) {
            open = int(marked.text.size());
        } else if (c == QLatin1Char(')')) {
            // Empty parentheses and a closing one without an opening one add no range; a second
            // opening one restarts the range.
            if (open >= 0 && open < marked.text.size()) marked.targets.append({open, int(marked.text.size())});
            open = -1;
        } else {
            marked.text.append(c == QLatin1Char('^') ? QLatin1Char('\r') : c);
        }
    }
    return marked;
}

SentenceView::SentenceView(const WordCardPtr& card)
    : SymbolView(ZelCtrl::gi().isMobile ? QStringLiteral("SentenceView") : QStringLiteral("SentenceViewDesktop")) {
    // A null card leaves the symbol as drawn and m_closeBtn unset, which is why dispose() checks
    // it.
    if (!card) return;
    auto engTf = part<rt::TextField>(QStringLiteral("engTf"));
    auto korTf = part<rt::TextField>(QStringLiteral("korTf"));
    auto row = part(QStringLiteral("row"));
    auto bottom = part(QStringLiteral("bottom"));
    m_closeBtn = part(QStringLiteral("closeBtn"));

    const Marked marked = markTargets(card->exampleBlankFill);
    engTf->setText(marked.text);
    // Works on a copy, as replace() changes the string in place and the card must keep its '^'
    // marks.
    QString kor = card->exampleKor;
    korTf->setText(kor.replace(QLatin1Char('^'), QLatin1Char('\r')));
    m_closeBtn->addEventListener(rt::MouseEvent::CLICK, this, &SentenceView::onClose);

    // Each height is fitted before the next position is taken from it. Text heights of 40 and 20
    // give fields of 48 and 28, and with the gap 93 in all.
    engTf->setHeight(engTf->textHeight() + TEXT_PAD);
    korTf->setY(engTf->y() + engTf->height() + LINE_GAP);
    korTf->setHeight(korTf->textHeight() + TEXT_PAD);
    const double needed = engTf->height() + korTf->height() + LINE_GAP;
    // The row only grows; short sentences keep its drawn height.
    if (needed > row->height()) row->setHeight(needed);
    bottom->setY(row->y() + row->height());

    rt::TextFormat target;
    target.color = TARGET_COLOUR;
    // The ranges fit the field because it holds exactly marked.text.
    for (const auto& [begin, end] : marked.targets) engTf->setTextFormat(target, begin, end);
}

void SentenceView::onClose(rt::MouseEvent&) { dispose(); }

void SentenceView::dispose() {
    if (isDisposed()) return;
    if (m_closeBtn) m_closeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &SentenceView::onClose);
    SymbolView::dispose();
}

} // namespace zel
