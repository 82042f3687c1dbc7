#pragma once

#include "app/model/vo/MessageData.h"
#include "app/view/kit/SymbolView.h"

#include <optional>

namespace rt {
class TextField;
}

namespace zel {

// The reader of one note over the notes box's list window. In reply mode the note is quoted below
// two empty lines and the field becomes editable, so the member types above the quote.
class MessageView : public SymbolView {
public:
    // What getMsg gives when nothing was typed before the quoted note.
    static inline const QString PLZ_INPUT_MSG = QStringLiteral("PLZ_INPUT_MSG");
    // How a line break travels in a note's text.
    static inline const QString NEXT_LINE = QStringLiteral("(nextline)");
    // The quote's opening, as the field shows it.
    static inline const QString QUOTE_OPEN = QStringLiteral("(이전내용-");
    static constexpr int PHONE_FONT_SIZE = 30;
    static constexpr int DESKTOP_FONT_SIZE = 20;
    static constexpr double LETTER_SPACING = -1;

    explicit MessageView(const std::optional<MessageData>& note = std::nullopt, int fontSize = PHONE_FONT_SIZE);

    void setData(const MessageData& note);
    void replyMode();
    bool isReplyMode() const { return m_replyMode; }
    // The field's text with every line break written as "(nextline)"; PLZ_INPUT_MSG when nothing
    // but blanks stands before the quoted note.
    QString getMsg() const;
    // The note viewed, with the reply text (getMsg) as its reMsg.
    MessageData getData() const;

    const std::shared_ptr<rt::TextField>& msgTf() const { return m_msgTf; }

private:
    MessageData m_data;
    std::shared_ptr<rt::TextField> m_msgTf;
    bool m_replyMode = false;
};

} // namespace zel
