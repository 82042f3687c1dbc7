#pragma once

#include "app/model/vo/MessageData.h"
#include "app/view/kit/SymbolView.h"

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

// One note in the notes box's list: its text, grey once read, on a background whose second frame
// marks a read note. The box listens for its clicks.
class MessageRow : public SymbolView {
public:
    static constexpr int PHONE_FONT_SIZE = 28;
    static constexpr int DESKTOP_FONT_SIZE = 19;
    static constexpr double LETTER_SPACING = -1.5;
    static constexpr quint32 READ_COLOUR = 0xCACACA;

    explicit MessageRow(int fontSize = PHONE_FONT_SIZE);

    void setData(const MessageData& note);
    const MessageData& data() const { return m_data; }
    // Shows the row as read (grey text, read background).
    void setRead();

private:
    int m_fontSize;
    MessageData m_data;
    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<rt::MovieClip> m_bg;
};

} // namespace zel
