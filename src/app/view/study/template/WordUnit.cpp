/*
 * Shows one word in a text field that takes no mouse input and is sized to its text. The word is
 * kept raw in m_keepText, while carets, and later brackets, are stripped only from what is
 * displayed. Call setting before setWord, which measures the text, and bracketColor after it,
 * since that works from the kept word.
 */
#include "app/view/study/template/WordUnit.h"

#include "app/model/module/TfAsister.h"
#include "app/view/study/template/BracketRange.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
QString withoutCaret(QString text) { return text.remove(QLatin1Char('^')); }
QString withoutBrackets(QString text) { return text.remove(QLatin1Char('(')).remove(QLatin1Char(')')); }
} // namespace

WordUnit::WordUnit() : SymbolView(QStringLiteral("WordUnit")) {
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
    m_tf->setMouseEnabled(false);
    setMouseChildren(false);
    setMouseEnabled(false);
}

void WordUnit::setting(int size, double letterSpacing, quint32 colour) {
    TfAsister::setColor(*m_tf, colour);
    TfAsister::sizeAndLetterSpacing(*m_tf, size, letterSpacing);
}

void WordUnit::setWord(const QString& word) {
    m_keepText = word;
    m_tf->setText(withoutCaret(word));
    fitWidth();
}

void WordUnit::bracketColor(quint32 colour) {
    if (!m_keepText.contains(QLatin1Char('(')) && !m_keepText.contains(QLatin1Char(')'))) return;
    const QString plain = withoutCaret(m_keepText);
    m_tf->setText(withoutBrackets(plain));
    // The range comes from the text that still has its brackets, because the field has lost them:
    // "give (up)" is shown as "give up".
    const BracketRange range = BracketRange::of(plain);
    if (range.begin >= 0 && range.end > range.begin) TfAsister::setColorBetween(*m_tf, colour, range.begin, range.end);
    fitWidth();
}

QString WordUnit::getText() const { return m_tf->text(); }

void WordUnit::fitWidth() {
    m_tf->setWidth(m_tf->textWidth() + 10);
    m_tf->setHeight(m_tf->textHeight() + 5);
}

} // namespace zel
