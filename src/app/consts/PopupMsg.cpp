/*
 * Keeps the popup table as two parallel lists in one instance, which setRow fills and getMsg
 * searches.
 */
#include "app/consts/PopupMsg.h"

namespace zel {

struct PopupMsg::Token {};

PopupMsg::PopupMsg(const Token&) {}

PopupMsg& PopupMsg::gi() {
    static PopupMsg instance{Token{}};
    return instance;
}

void PopupMsg::resetForTests() {
    gi().m_codes.clear();
    gi().m_messages.clear();
}

void PopupMsg::setRow(const QString& code, const QString& message) {
    m_codes.append(code);
    m_messages.append(message);
}

QString PopupMsg::getMsg(const QString& code) const {
    const qsizetype i = m_codes.indexOf(code);
    // indexOf gives -1 for an unknown code, so the index is checked before at().
    return i >= 0 && i < m_messages.size() ? m_messages.at(i) : QString();
}

} // namespace zel
