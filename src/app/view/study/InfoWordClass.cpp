/*
 * Turns an optional word-class code into its full name through WordClassData and shows it; no code
 * clears the field.
 */
#include "app/view/study/InfoWordClass.h"

#include "app/model/vo/WordClassData.h"

namespace zel {

InfoWordClass::InfoWordClass() : SymbolView(QStringLiteral("InfoWordClass")) {
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
}

void InfoWordClass::setData(const std::optional<QString>& code) {
    m_tf->setText(code ? WordClassData::getFull(*code) : QString());
}

} // namespace zel
