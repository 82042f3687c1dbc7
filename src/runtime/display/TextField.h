#pragma once

#include "runtime/display/InputRestriction.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/TextFormat.h"

#include <QTextLayout>
#include <memory>
#include <vector>

namespace rt {

// A box of plain text. Line breaks are kept and reported as "\r" (a "\n" or "\r\n" that is set
// turns into "\r"). New text takes the default format; setTextFormat formats a range. Text is
// laid out with Qt's text layout, inside a 2 px gutter, and the layout is cached until the text,
// a format or the box changes. Text is never read as rich text; htmlText takes only line breaks,
// bold, colour and entities, everything else is shown or dropped as plain text.
//
// An INPUT field is edited in place: it takes the focus when clicked, shows a caret and a
// selection, takes typed text and input-method composition (Korean), and dispatches "change"
// (bubbling) after every edit.
class TextField : public InteractiveObject {
public:
    enum class Type { Dynamic, Input };
    enum class AutoSize { None, Left, Center, Right };

    TextField();
    ~TextField() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    void appendText(const QString& text);
    void replaceText(int begin, int end, const QString& text);
    int length() const { return int(m_text.size()); }
    // Minimal markup: <br>, <b>..</b>, <font color="#RRGGBB">..</font>, &lt; &gt; &amp; &quot;
    // &apos; &#N; — other tags are dropped. Reading gives the text escaped, line breaks as <br>.
    void setHtmlText(const QString& html);
    QString htmlText() const;

    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
    // The given attributes replace those of the default format (it stays complete).
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the format's set attributes to [begin, end); begin -1 means the whole text, end -1
    // one character.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The complete format of the character at `begin` (the default format for an empty text).
    TextFormat getTextFormat(int begin = 0) const;

    Type type() const { return m_type; }
    void setType(Type t);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool v);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);
    AutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(AutoSize v);
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int n) { m_maxChars = std::max(0, n); }
    // Characters typing may enter ("a-z0-9", "^" excludes what follows, "\\" escapes); empty = any.
    QString restrict() const { return m_restrict; }
    void setRestrict(const QString& r) {
        m_restrict = r;
        m_restriction = InputRestriction(r);
    }
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool v);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v) { m_selectable = v; }
    bool background() const { return m_background; }
    void setBackground(bool v);
    quint32 backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(quint32 c);
    bool border() const { return m_border; }
    void setBorder(bool v);
    quint32 borderColor() const { return m_borderColor; }
    void setBorderColor(quint32 c);

    // Box size (not a scale).
    double width() const override { return m_boxW * std::abs(scaleX()); }
    double height() const override { return m_boxH * std::abs(scaleY()); }
    void setWidth(double w) override;
    void setHeight(double h) override;

    // Measured text (without the gutter) and its line count.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    QString getLineText(int line) const;

    // Editing state.
    int caretIndex() const { return m_caret; }
    int selectionBeginIndex() const { return std::min(m_selAnchor, m_caret); }
    int selectionEndIndex() const { return std::max(m_selAnchor, m_caret); }
    void setSelection(int begin, int end);
    bool focused() const { return m_focused; }
    QString preeditText() const { return m_preedit; }
    // Input-method composition: the text being composed (shown underlined at the caret) and text
    // committed in place of `replaceLength` characters from caret + replaceStart.
    void inputMethod(const QString& preedit, const QString& commit, int replaceStart = 0, int replaceLength = 0);
    // The caret's rectangle in local space (the host places the input method's window by it).
    QRectF caretRect() const;
    // Typed text goes through maxChars, restrict and multiline, replaces the selection and
    // dispatches "change". Returns whether anything changed (text refused by the rules changes
    // nothing, not even the selection).
    bool insertTyped(const QString& text);

    bool takesFocusOnClick() const override { return m_type == Type::Input; }
    void focusChanged(bool focused) override;
    void keyPressedWhileFocused(KeyboardEvent& event, const QString& text) override;
    void pointerPressedAt(QPointF local, bool shift) override;
    void pointerDraggedTo(QPointF local) override;

    bool hasContent() const override { return true; }
    QRectF contentBounds() const override { return QRectF(0, 0, m_boxW, m_boxH); }
    QRectF paintBounds() const override;
    bool hitContent(QPointF local) const override { return contentBounds().contains(local); }
    Hit hitPointer(QPointF global, const QTransform& concat) const override;
    void paintContent(const RenderContext& ctx) const override;

    // Layouts built so far (tests check that drawing does not lay text out again).
    static quint64 layoutCount();

private:
    struct Layout;
    void changed(bool layoutToo = true);
    const Layout& layout() const;
    void applyAutoSize();
    QString displayText() const;
    void removeRange(int begin, int end);
    int indexAt(QPointF local) const;
    void moveCaret(int index, bool extend);
    void dispatchChange();

    QString m_text;
    std::vector<TextFormat> m_formats; // one complete format per character
    TextFormat m_defaultFormat;
    Type m_type = Type::Dynamic;
    bool m_multiline = false;
    bool m_wordWrap = false;
    AutoSize m_autoSize = AutoSize::None;
    int m_maxChars = 0;
    QString m_restrict;
    InputRestriction m_restriction;
    bool m_password = false;
    bool m_selectable = true;
    bool m_background = false;
    quint32 m_backgroundColor = 0xFFFFFF;
    bool m_border = false;
    quint32 m_borderColor = 0x000000;
    double m_boxW = 100;
    double m_boxH = 100;

    int m_caret = 0;
    int m_selAnchor = 0;
    bool m_focused = false;
    QString m_preedit;
    mutable double m_scrollH = 0; // horizontal scroll of a single-line input, follows the caret

    mutable std::unique_ptr<Layout> m_layout;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace rt
