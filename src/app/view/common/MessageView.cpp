/*
 * Shows one note and, after replyMode, turns the same field into the reply editor. The reply is
 * not kept apart from the field: getMsg reads it back from there, quote included, and getData puts
 * it in a copy of the note.
 */
#include "app/view/common/MessageView.h"

#include "app/model/module/TfAsister.h"
#include "runtime/display/TextField.h"

namespace zel {

MessageView::MessageView(const std::optional<MessageData>& note, int fontSize) : SymbolView(QStringLiteral("MessageView")) {
    m_msgTf = part<rt::TextField>(QStringLiteral("msgTf"));
    m_msgTf->setMask(part(QStringLiteral("viewMask")));
    m_msgTf->setType(rt::TextField::Type::Dynamic);
    m_msgTf->setMouseEnabled(false);
    TfAsister::sizeAndLetterSpacing(*m_msgTf, fontSize, LETTER_SPACING);
    if (note) setData(*note);
}

void MessageView::setData(const MessageData& note) {
    m_data = note;
    // The ideographic space keeps the last line's height when the note ends in a break.
    m_msgTf->setText(note.msg + QLatin1Char('\n') + QChar(0x3000));
}

void MessageView::replyMode() {
    // A second call would wrap the quote in another quote.
    if (m_replyMode) return;
    m_replyMode = true;
    m_msgTf->setText(QStringLiteral("\n\n") + QUOTE_OPEN + m_msgTf->text() + QLatin1Char(')'));
    m_msgTf->setType(rt::TextField::Type::Input);
    m_msgTf->setMouseEnabled(true);
    m_msgTf->setSelection(0, 0);
}

QString MessageView::getMsg() const {
    QString text = m_msgTf->text();
    QString bare = text;
    for (const QChar c : {QChar(u','), QChar(u'-'), QChar(u' '), QChar(u'\r'), QChar(u'\n')}) bare.remove(c);
    // Stripping took the hyphen out of the quote too, so only its first four characters, which
    // stand before the hyphen, are compared.
    if (bare.startsWith(QUOTE_OPEN.left(4))) return PLZ_INPUT_MSG;
    // The pair goes first; otherwise one CRLF would become two markers.
    text.replace(QStringLiteral("\r\n"), NEXT_LINE);
    text.replace(QLatin1Char('\r'), NEXT_LINE);
    text.replace(QLatin1Char('\n'), NEXT_LINE);
    return text;
}

MessageData MessageView::getData() const {
    MessageData note = m_data;
    note.reMsg = getMsg();
    return note;
}

} // namespace zel
