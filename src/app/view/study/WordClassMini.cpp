/*
 * Turns a word-class code into its short mark through WordClassData and writes it in the symbol's
 * text field.
 */
#include "app/view/study/WordClassMini.h"

#include "app/model/vo/WordClassData.h"

namespace zel {

WordClassMini::WordClassMini() : SymbolView(QStringLiteral("WordClassMini")) {
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
}

void WordClassMini::setData(const QString& code) { m_tf->setText(WordClassData::getMini(code)); }

} // namespace zel
