/*
 * Holds a text with one format per character, edits it, and lays it out through QTextLayout for
 * measuring, hit testing and painting. An edit alters m_text and m_formats together and then calls
 * changed(), which drops the cached layout, refits an auto-sized box and invalidates; layout()
 * builds the next one on demand. Breaks are held as '\r', and each one starts a new paragraph
 * layout. Caret and selection are text indexes, while the layout works in display indexes, which
 * also count the input method's preedit standing at the caret. Typed input passes through
 * insertTyped or removeRange and ends in a change event.
 */
#include "runtime/display/TextField.h"

#include "runtime/display/FontRegistry.h"
#include "runtime/display/KeyCode.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/PasswordMask.h"
#include "runtime/display/RenderContext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace rt {

namespace {
// Margin inside each edge of the box. Layout coordinates leave it out, so a conversion to or from
// local coordinates must add or subtract it, together with m_scrollH across.
constexpr double GUTTER = 2;
// Shared by all fields and raised only when layout() finds no cached layout, so it shows how often
// text is laid out anew.
quint64 g_layouts = 0;

QString normalizedBreaks(QString s) {
    // The pair must go first: replacing '\n' first would turn "a\r\nb" into "a\r\rb", two breaks.
    // The result can be shorter than the input, so formats are counted from the result.
    s.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return s;
}

QTextCharFormat charFormatOf(const TextFormat& f) {
    QTextCharFormat cf;
    cf.setFont(FontRegistry::instance().font(f));
    // A format without a colour draws black.
    cf.setForeground(QColor::fromRgb(QRgb(f.color.value_or(0) & 0xFFFFFF)));
    return cf;
}

QString escaped(const QString& s) {
    QString out;
    for (QChar c : s) {
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // setHtmlText reads this tag back as one '\r'.
        case '\r': out += QLatin1String("<br>"); break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

// The result of one layout pass, built whole and dropped whole. Positions in it include neither
// the gutter nor the scroll.
struct TextField::Layout {
    struct Para {
        std::unique_ptr<QTextLayout> layout;
        int start = 0; // in the display text
        // Leaves out the closing '\r', so start + length is the index of the break or the end of
        // the display text.
        int length = 0;
    };
    // Names a line by its paragraph and its number within that paragraph, as QTextLayout::lineAt
    // takes it; the index into `lines` is the number within the whole field.
    struct LineRef {
        int para;
        int line;
    };
    std::vector<Para> paras;
    std::vector<LineRef> lines;
    QString display;
    double textWidth = 0;
    // Counts the leading after the last line too, and is 0 for an empty display text although that
    // still has one line.
    double textHeight = 0;
    QRectF lineBoxes; // every line's advance and height, where it is laid out
};

quint64 TextField::layoutCount() { return g_layouts; }

TextField::TextField() : m_defaultFormat(TextFormat::defaults()) {}

TextField::~TextField() = default;

void TextField::changed(bool layoutToo) {
    if (layoutToo) {
        // Must come before applyAutoSize, which measures through layout() and would otherwise get
        // the old text's sizes.
        m_layout.reset();
        applyAutoSize();
    }
    invalidate();
}

void TextField::setText(const QString& text) {
    m_text = normalizedBreaks(text);
    m_formats.assign(size_t(m_text.size()), m_defaultFormat);
    // The caret keeps its index if the new text is long enough, and any selection collapses onto
    // it.
    m_caret = m_selAnchor = std::min<int>(m_caret, int(m_text.size()));
    m_scrollH = 0;
    changed();
}

void TextField::appendText(const QString& text) {
    replaceText(length(), length(), text);
}

void TextField::replaceText(int begin, int end, const QString& text) {
    begin = std::clamp(begin, 0, length());
    // Clamped against the already clamped begin, so a reversed range becomes an insertion: with
    // length 5, (3, 1) gives begin 3 and end 3, and nothing is removed.
    end = std::clamp(end, begin, length());
    const QString add = normalizedBreaks(text);
    m_text.replace(begin, end - begin, add);
    // Erasing and inserting here mirrors the replacement in m_text. Both must keep the same size,
    // since formats are looked up by text index.
    m_formats.erase(m_formats.begin() + begin, m_formats.begin() + end);
    m_formats.insert(m_formats.begin() + begin, size_t(add.size()), m_defaultFormat);
    m_caret = m_selAnchor = std::clamp(m_caret, 0, length());
    changed();
}

// Scans the input once with a stack of formats: an opening b or font tag pushes a changed copy of
// the top, a closing one pops, and text takes the format on top. Tags it does not know are dropped
// and their content is kept.
void TextField::setHtmlText(const QString& html) {
    QString text;
    std::vector<TextFormat> formats;
    std::vector<TextFormat> stack{m_defaultFormat};
    bool paragraphEnded = false; // a paragraph's break goes in only when text follows it
    // All text goes in through here, so each UTF-16 unit gets its format and a pending break is
    // written first. "<p>a</p><p>b</p>" becomes "a\rb", with no break at the end.
    auto put = [&](const QString& s) {
        if (paragraphEnded) {
            paragraphEnded = false;
            text += QLatin1Char('\r');
            formats.push_back(stack.back());
        }
        text += s;
        formats.insert(formats.end(), size_t(s.size()), stack.back());
    };
    int i = 0;
    const int n = int(html.size());
    while (i < n) {
        const QChar c = html[i];
        if (c == QLatin1Char('<')) {
            const int close = int(html.indexOf(QLatin1Char('>'), i));
            // Without a closing '>' the rest of the input is kept as text and the scan ends.
            if (close < 0) { put(html.mid(i)); break; }
            const QString tag = html.mid(i + 1, close - i - 1).trimmed().toLower();
            i = close + 1;
            if (tag == QLatin1String("br") || tag == QLatin1String("br/") || tag == QLatin1String("br /")) {
                put(QStringLiteral("\r"));
            } else if (tag == QLatin1String("/p") || tag == QLatin1String("p")) {
                if (tag == QLatin1String("/p")) paragraphEnded = true;
            } else if (tag == QLatin1String("b")) {
                TextFormat f = stack.back();
                f.bold = true;
                stack.push_back(f);
            } else if (tag.startsWith(QLatin1String("font"))) {
                TextFormat f = stack.back();
                const int at = int(tag.indexOf(QLatin1String("color=")));
                if (at >= 0) {
                    // For color="#FF8800" size="12" the tag is already in lower case; removing
                    // quotes leaves #ff8800 size=12, cutting at the space leaves #ff8800, and
                    // removing '#' leaves ff8800. Only six hex digits are taken; other values
                    // leave the colour as it was.
                    QString v = tag.mid(at + 6).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
                    v = v.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('#'));
                    bool ok = false;
                    const uint rgb = v.toUInt(&ok, 16);
                    if (ok && v.size() == 6) f.color = rgb;
                }
                // Pushed even when no colour was read, so that the closing tag has an entry to
                // take off.
                stack.push_back(f);
            } else if ((tag == QLatin1String("/b") || tag == QLatin1String("/font")) && stack.size() > 1) {
                // The size check above keeps the default format at the bottom; a stray closing tag
                // would otherwise empty the stack, and stack.back() needs an entry.
                stack.pop_back();
            }
            continue;
        }
        if (c == QLatin1Char('&')) {
            const int semi = int(html.indexOf(QLatin1Char(';'), i));
            // The distance limit keeps a plain '&' from pairing with a semicolon far along in the
            // text.
            if (semi > i && semi - i <= 10) {
                const QString ent = html.mid(i + 1, semi - i - 1);
                QString rep;
                if (ent == QLatin1String("lt")) rep = QStringLiteral("<");
                else if (ent == QLatin1String("gt")) rep = QStringLiteral(">");
                else if (ent == QLatin1String("amp")) rep = QStringLiteral("&");
                else if (ent == QLatin1String("quot")) rep = QStringLiteral("\"");
                else if (ent == QLatin1String("apos")) rep = QStringLiteral("'");
                else if (ent == QLatin1String("nbsp")) rep = QString(QChar(0xA0));
                else if (ent.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    const uint code = ent.startsWith(QLatin1String("#x")) ? ent.mid(2).toUInt(&ok, 16) : ent.mid(1).toUInt(&ok);
                    // Refuses zero, surrogates and values past the last Unicode code point. A code
                    // above 0xFFFF becomes two QChars, and put() then adds two formats.
                    if (ok && code > 0 && code < 0x110000 && (code < 0xD800 || code > 0xDFFF)) rep = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                }
                // A null rep means the name was not recognised: the '&' then goes in as itself and
                // scanning resumes right after it.
                if (!rep.isNull()) {
                    // A numeric entity can spell '\n', which must be stored as '\r' like other
                    // breaks.
                    put(normalizedBreaks(rep));
                    i = semi + 1;
                    continue;
                }
            }
        }
        // A raw '\r' is skipped and '\n' makes the break, so "\r\n" in the source gives one break.
        if (c == QLatin1Char('\n')) put(QStringLiteral("\r"));
        else if (c != QLatin1Char('\r')) put(QString(c));
        ++i;
    }
    m_text = text;
    m_formats = std::move(formats);
    m_caret = m_selAnchor = std::min(m_caret, length());
    changed();
}

QString TextField::htmlText() const {
    // Only the characters and breaks are written; the formats are not part of the result.
    return escaped(m_text);
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    // Text already held keeps its formats; the merged default goes to text added later.
    m_defaultFormat.merge(format);
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    // A negative begin means the whole text, and a negative end means one character: with length
    // 5, (-1, -1) covers 0 to 5 and (2, -1) covers 2 to 3.
    if (begin < 0) {
        begin = 0;
        end = length();
    } else if (end < 0) {
        end = begin + 1;
    }
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, begin, length());
    for (int i = begin; i < end; ++i) m_formats[size_t(i)].merge(format);
    changed();
}

TextFormat TextField::getTextFormat(int begin) const {
    // Outside the text, and so for an empty one, the default format answers.
    if (begin >= 0 && begin < length()) return m_formats[size_t(begin)];
    return m_defaultFormat;
}

void TextField::setType(Type t) { m_type = t; changed(false); }
void TextField::setMultiline(bool v) { m_multiline = v; changed(); }
void TextField::setWordWrap(bool v) { m_wordWrap = v; changed(); }
void TextField::setAutoSize(AutoSize v) { m_autoSize = v; changed(); }
void TextField::setDisplayAsPassword(bool v) { m_password = v; changed(); }
void TextField::setBackground(bool v) { m_background = v; changed(false); }
void TextField::setBackgroundColor(quint32 c) { m_backgroundColor = c; changed(false); }
void TextField::setBorder(bool v) { m_border = v; changed(false); }
void TextField::setBorderColor(quint32 c) { m_borderColor = c; changed(false); }

void TextField::setWidth(double w) {
    if (!std::isfinite(w)) return;
    // The given width includes the scale while the box does not: 200 at a scale of 2 makes a box
    // of 100. The absolute value keeps the box positive for a mirrored field.
    const double box = w / std::max(1e-9, std::abs(scaleX()));
    if (!std::isfinite(box)) return; // a zero scale cannot give the box that size
    m_boxW = std::max(0.0, box);
    changed();
}

void TextField::setHeight(double h) {
    if (!std::isfinite(h)) return;
    const double box = h / std::max(1e-9, std::abs(scaleY()));
    if (!std::isfinite(box)) return;
    m_boxH = std::max(0.0, box);
    // The height takes no part in line breaking or alignment, so the layout can stay.
    changed(false);
}

QString TextField::displayText() const {
    // One mask character stands for each character of the text, so an index means the same place
    // in both.
    QString shown = m_password ? QString(length(), QChar(rt::PASSWORD_MASK)) : m_text;
    if (!m_preedit.isEmpty()) shown.insert(m_caret, m_preedit);
    return shown;
}

// Returns the cached layout or builds it. The reference holds only until changed() or
// applyAutoSize() drops the layout, so callers must not keep it across an edit.
const TextField::Layout& TextField::layout() const {
    if (m_layout) return *m_layout;
    ++g_layouts;
    auto lay = std::make_unique<Layout>();
    lay->display = displayText();
    const QString& shown = lay->display;
    const int preStart = m_preedit.isEmpty() ? -1 : m_caret;
    const int preLen = int(m_preedit.size());
    // Format of a display index.
    auto formatAt = [&](int d) -> TextFormat {
        if (preStart >= 0 && d >= preStart && d < preStart + preLen) {
            // The preedit borrows the format of the character before the caret, underlined to set
            // it apart from committed text.
            TextFormat f = m_caret > 0 && m_caret <= length() ? m_formats[size_t(m_caret - 1)] : m_defaultFormat;
            f.underline = true;
            return f;
        }
        // Indexes past the preedit move back to text indexes: for "abcd" with the caret at 2 and
        // preedit "xy" the display is "abxycd", and display index 4 gives text index 2, the 'c'.
        const int t = (preStart >= 0 && d >= preStart + preLen) ? d - preLen : d;
        return t >= 0 && t < length() ? m_formats[size_t(t)] : m_defaultFormat;
    };
    // Keeps a usable line width when the box is narrower than its gutters.
    const double available = std::max(1.0, m_boxW - 2 * GUTTER);
    double y = 0;
    int start = 0;
    const bool any = !shown.isEmpty();
    // Runs once per paragraph, and at least once, so an empty field still has a line for the
    // caret. "a\r" gives "a" and an empty paragraph, so a trailing break opens a new line.
    while (true) {
        int end = int(shown.indexOf(QLatin1Char('\r'), start));
        if (end < 0) end = int(shown.size());
        Layout::Para para;
        para.start = start;
        para.length = end - start;
        para.layout = std::make_unique<QTextLayout>(shown.mid(start, end - start));
        // The first character sets base font, alignment and leading for the whole paragraph. An
        // empty one takes them from the break before it, or from the default format when the text
        // is empty.
        const TextFormat first = formatAt(para.length > 0 ? start : std::max(0, start - 1));
        para.layout->setFont(FontRegistry::instance().font(first));
        QList<QTextLayout::FormatRange> ranges;
        // Joins neighbours of equal format into one range. Range starts count from the paragraph's
        // start, as QTextLayout expects.
        for (int i = 0; i < para.length;) {
            const TextFormat f = formatAt(start + i);
            int j = i + 1;
            while (j < para.length && formatAt(start + j) == f) ++j;
            ranges.append({i, j - i, charFormatOf(f)});
            i = j;
        }
        para.layout->setFormats(ranges);
        QTextOption option;
        option.setWrapMode(m_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        para.layout->setTextOption(option);
        // Keeps the shaped text after endLayout(), so repeated draws and cursor queries need not
        // shape it again.
        para.layout->setCacheEnabled(true);
        const TextFormat::Align align = first.align.value_or(TextFormat::Align::Left);
        // An infinite or NaN leading would spoil y for the lines that follow and the total height.
        const double leading = std::isfinite(first.leading.value_or(0)) ? first.leading.value_or(0) : 0.0;
        para.layout->beginLayout();
        int lineNo = 0;
        while (true) {
            QTextLine line = para.layout->createLine();
            if (!line.isValid()) break;
            // Without wrapping the line is made far wider than the box, and alignment is worked
            // out below from the text's natural width.
            line.setLineWidth(m_wordWrap ? available : 1e6);
            const double natural = line.naturalTextWidth();
            double x = 0;
            // With a box of 104, available is 100; a line of 60 starts at 20 when centred and at
            // 40 when aligned right.
            if (align == TextFormat::Align::Center) x = (available - natural) / 2;
            else if (align == TextFormat::Align::Right) x = available - natural;
            // A line wider than the box would start left of zero when centred or aligned right,
            // where scrolling, which stops at zero, could not bring it into view.
            if (m_type == Type::Input && !m_wordWrap) x = std::max(0.0, x);
            line.setPosition(QPointF(x, y));
            lay->lineBoxes |= QRectF(x, y, natural, line.height());
            y += line.height() + leading;
            lay->textWidth = std::max(lay->textWidth, natural);
            // The paragraph is pushed only after its lines, so the current size of paras is its
            // index.
            lay->lines.push_back({int(lay->paras.size()), lineNo++});
        }
        para.layout->endLayout();
        lay->paras.push_back(std::move(para));
        if (end >= shown.size()) break;
        start = end + 1;
    }
    lay->textHeight = any ? y : 0;
    m_layout = std::move(lay);
    return *m_layout;
}

void TextField::applyAutoSize() {
    if (m_autoSize == AutoSize::None) return;
    const Layout& lay = layout();
    m_boxH = lay.textHeight + 2 * GUTTER;
    // Wrapped text is broken to the width it was given, so only the height follows the text there.
    if (!m_wordWrap) {
        const double w = lay.textWidth + 2 * GUTTER;
        const double old = m_boxW;
        m_boxW = w;
        // Keeps the middle, or below the right edge, in place: shrinking from 100 to 60 at scale 1
        // moves x by 20 for Center and 40 for Right. The scale turns box units into the parent's.
        if (m_autoSize == AutoSize::Center) setX(x() + (old - w) / 2 * scaleX());
        else if (m_autoSize == AutoSize::Right) setX(x() + (old - w) * scaleX());
        // `lay` refers to the layout dropped here and must not be read afterwards.
        if (old != w) m_layout.reset(); // alignment depends on the box width
    }
}

double TextField::textWidth() const { return layout().textWidth; }
double TextField::textHeight() const { return layout().textHeight; }
int TextField::numLines() const { return std::max<int>(1, int(layout().lines.size())); }

QString TextField::getLineText(int lineIndex) const {
    const Layout& lay = layout();
    if (lineIndex < 0 || lineIndex >= int(lay.lines.size())) return {};
    const auto& ref = lay.lines[size_t(lineIndex)];
    const auto& para = lay.paras[size_t(ref.para)];
    const QTextLine line = para.layout->lineAt(ref.line);
    QString s = lay.display.mid(para.start + line.textStart(), line.textLength());
    // A paragraph's last line gets its break back: "ab\rc" gives "ab\r" and then "c". A line ended
    // by wrapping has none.
    if (ref.line == para.layout->lineCount() - 1 && para.start + para.length < lay.display.size()) s += QLatin1Char('\r');
    return s;
}

void TextField::setSelection(int begin, int end) {
    // begin is the fixed end and end is the caret, so a begin greater than end is a backward
    // selection.
    m_selAnchor = std::clamp(begin, 0, length());
    m_caret = std::clamp(end, 0, length());
    changed(false);
}

QRectF TextField::caretRect() const {
    const Layout& lay = layout();
    // The caret is shown behind the preedit, so this is a display index.
    const int d = m_caret + int(m_preedit.size());
    for (const auto& ref : lay.lines) {
        const auto& para = lay.paras[size_t(ref.para)];
        const QTextLine line = para.layout->lineAt(ref.line);
        const int ls = para.start + line.textStart();
        const bool last = ref.line == para.layout->lineCount() - 1;
        // At a wrap point the caret belongs to the start of the next line: if a line holds indexes
        // 0 to 5, index 6 falls on the following one. Only a paragraph's last line also takes the
        // position after its final character.
        if (d >= ls && (d < ls + line.textLength() || (last && d <= para.start + para.length))) {
            const double x = line.cursorToX(d - para.start) + GUTTER - m_scrollH;
            return QRectF(x, line.y() + GUTTER, 1, line.height());
        }
    }
    const QFontMetricsF fm(FontRegistry::instance().font(m_defaultFormat));
    return QRectF(GUTTER, GUTTER, 1, fm.height());
}

int TextField::indexAt(QPointF local) const {
    const Layout& lay = layout();
    if (lay.lines.empty()) return 0;
    const double y = local.y() - GUTTER;
    // A point below the text falls to the last line; one above it meets the first line's test at
    // once.
    size_t pick = lay.lines.size() - 1;
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const auto& ref = lay.lines[i];
        const QTextLine line = lay.paras[size_t(ref.para)].layout->lineAt(ref.line);
        if (y < line.y() + line.height()) {
            pick = i;
            break;
        }
    }
    const auto& ref = lay.lines[pick];
    const auto& para = lay.paras[size_t(ref.para)];
    const QTextLine line = para.layout->lineAt(ref.line);
    int d = para.start + line.xToCursor(local.x() - GUTTER + m_scrollH);
    // Takes the preedit out again: with the caret at 2 and a preedit of 3, display index 4 gives
    // 2, and 7 gives 4.
    if (!m_preedit.isEmpty() && d > m_caret) d = std::max(m_caret, d - int(m_preedit.size()));
    return std::clamp(d, 0, length());
}

// Leaves the layout stale, so the caller must call changed() once its edit is complete.
void TextField::removeRange(int begin, int end) {
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, begin, length());
    m_text.remove(begin, end - begin);
    m_formats.erase(m_formats.begin() + begin, m_formats.begin() + end);
    m_caret = m_selAnchor = begin;
}

// Filters the input, cuts it to the room left and puts it in place of the selection. Returns
// false, with no event, when it leaves the text alone.
bool TextField::insertTyped(const QString& typed) {
    QString add;
    for (QChar c : normalizedBreaks(typed)) {
        // Breaks depend on multiline alone and are not put to the restriction.
        if (c == QLatin1Char('\r')) {
            if (m_multiline) add += c;
        } else if (c.isPrint() && m_restriction.allows(c)) {
            add += c;
        }
    }
    const int begin = selectionBeginIndex(), end = selectionEndIndex();
    if (m_maxChars > 0) {
        // Selected text counts as free room, as it is about to go: a limit of 10, length 9 and 3
        // selected leave 4. Text set by code can exceed the limit, so room may be negative and is
        // raised to 0 below.
        const int room = m_maxChars - (length() - (end - begin));
        if (room < add.size()) add.truncate(std::max(0, room));
    }
    // Only an empty commit (the input method deleting) clears a selection; a key that the rules
    // refuse leaves the selected text alone.
    if (add.isEmpty() && (begin == end || !typed.isEmpty())) return false;
    removeRange(begin, end);
    const TextFormat f = m_defaultFormat;
    m_text.insert(begin, add);
    m_formats.insert(m_formats.begin() + begin, size_t(add.size()), f);
    m_caret = m_selAnchor = begin + int(add.size());
    changed();
    // Sent last, when text, formats and caret agree, because a listener may read or replace the
    // text.
    dispatchChange();
    return true;
}

void TextField::dispatchChange() {
    dispatchEvent(Event::CHANGE, true);
}

void TextField::inputMethod(const QString& preedit, const QString& commit, int replaceStart, int replaceLength) {
    // Holds the field for the whole call: the change event sent by insertTyped may lead a listener
    // to release it.
    auto self = sharedAs<TextField>();
    if (replaceLength > 0) {
        // The range counts from the caret and becomes the selection, which insertTyped then
        // replaces: caret 5, start -2 and length 2 select 3 to 5.
        const int b = std::clamp(m_caret + replaceStart, 0, length());
        m_selAnchor = b;
        m_caret = std::clamp(b + replaceLength, 0, length());
    }
    // Cleared before the commit, so that the layout and listeners see committed text only; the new
    // preedit then goes in at the caret's new place.
    m_preedit.clear();
    if (!commit.isEmpty() || replaceLength > 0) insertTyped(commit);
    m_preedit = preedit;
    changed();
}

void TextField::moveCaret(int index, bool extend) {
    // Clamping lets the arrow keys pass one step beyond either end.
    m_caret = std::clamp(index, 0, length());
    if (!extend) m_selAnchor = m_caret;
    changed(false);
}

void TextField::keyPressedWhileFocused(KeyboardEvent& e, const QString& text) {
    if (m_type != Type::Input) return;
    const int begin = selectionBeginIndex(), end = selectionEndIndex();
    switch (e.keyCode) {
    case KeyCode::BACKSPACE:
        // Removes the selection if there is one, otherwise the character before the caret; at the
        // start of the text nothing changes and no event is sent.
        if (begin != end) removeRange(begin, end);
        else if (m_caret > 0) removeRange(m_caret - 1, m_caret);
        else return;
        changed();
        dispatchChange();
        return;
    case KeyCode::DELETE:
        if (begin != end) removeRange(begin, end);
        else if (m_caret < length()) removeRange(m_caret, m_caret + 1);
        else return;
        changed();
        dispatchChange();
        return;
    // Without Shift an arrow collapses the selection to its edge instead of stepping: with 2 to 5
    // selected, Left goes to 2 and Right to 5.
    case KeyCode::LEFT: moveCaret(!e.shiftKey && begin != end ? begin : m_caret - 1, e.shiftKey); return;
    case KeyCode::RIGHT: moveCaret(!e.shiftKey && begin != end ? end : m_caret + 1, e.shiftKey); return;
    case KeyCode::UP:
    case KeyCode::DOWN: {
        // To the same x on the line above or below.
        const QRectF caret = caretRect();
        const double y = e.keyCode == KeyCode::UP ? caret.top() - caret.height() / 2 : caret.bottom() + caret.height() / 2;
        moveCaret(y < 0 ? 0 : indexAt(QPointF(caret.x(), y)), e.shiftKey);
        return;
    }
    case KeyCode::HOME: moveCaret(0, e.shiftKey); return;
    case KeyCode::END: moveCaret(length(), e.shiftKey); return;
    case KeyCode::ENTER:
        if (m_multiline) insertTyped(QStringLiteral("\r"));
        // Returns in a single-line field too, so the key's own text never reaches the insertion at
        // the end.
        return;
    default:
        break;
    }
    if (e.ctrlKey) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (e.keyCode == KeyCode::A) {
            setSelection(0, length());
        } else if ((e.keyCode == KeyCode::A + 2 || e.keyCode == KeyCode::A + 23) && begin != end && !m_password) {
            // Ctrl+C / Ctrl+X; a password is never copied out.
            if (clipboard) clipboard->setText(m_text.mid(begin, end - begin).replace(QLatin1Char('\r'), QLatin1Char('\n')));
            if (e.keyCode == KeyCode::A + 23) {
                removeRange(begin, end);
                changed();
                dispatchChange();
            }
        } else if (e.keyCode == KeyCode::A + 21 && clipboard) { // Ctrl+V
            // Pasting passes the same filter and length limit as typing, and the '\n' breaks
            // written when copying become '\r' again.
            insertTyped(clipboard->text());
        }
        // Other Ctrl combinations end here, so their text is not typed in.
        return;
    }
    if (!text.isEmpty()) insertTyped(text);
}

void TextField::focusChanged(bool focused) {
    m_focused = focused;
    // An unfinished composition is dropped rather than committed. The layout must go with it, as
    // it was built with the preedit.
    if (!focused) m_preedit.clear();
    changed();
}

void TextField::pointerPressedAt(QPointF local, bool shift) {
    if (m_type != Type::Input) return;
    moveCaret(indexAt(local), shift);
}

void TextField::pointerDraggedTo(QPointF local) {
    if (m_type != Type::Input) return;
    // Extends from the anchor that the press set.
    moveCaret(indexAt(local), true);
}

DisplayObject::Hit TextField::hitPointer(QPointF global, const QTransform& concat) const {
    if (!mouseEnabled()) return {};
    bool invertible = false;
    const QTransform inv = concat.inverted(&invertible);
    // A transform that cannot be inverted, such as one with a zero scale, leaves no area to hit.
    if (!invertible || !hitContent(inv.map(global))) return {};
    return {Hit::Target, this};
}

QRectF TextField::paintBounds() const {
    // A plain text draws its glyphs only, within its box as far as culling goes (as the box alone
    // did); glyphs reach past their advance by a fraction of the line at most (a slant, a swash) and
    // past its ascent and descent by less. Until it is laid out the whole box may show.
    if (!m_layout || m_background || m_border || m_type == Type::Input || m_layout->lines.empty()) return contentBounds();
    const QRectF lines = m_layout->lineBoxes.translated(GUTTER - m_scrollH, GUTTER);
    const double lineHeight = lines.height() / double(m_layout->lines.size());
    // Two lines with a joint height of 40 give a line height of 20, and so margins of 7 across and
    // 4 up and down.
    const double across = 0.25 * lineHeight + GUTTER, up = 0.1 * lineHeight + GUTTER;
    return lines.adjusted(-across, -up, across, up) & contentBounds();
}

void TextField::paintContent(const RenderContext& ctx) const {
    QPainter& p = *ctx.painter;
    const QRectF box(0, 0, m_boxW, m_boxH);
    if (m_background) p.fillRect(box, QColor::fromRgb(QRgb(m_backgroundColor & 0xFFFFFF)));
    if (m_border) {
        p.setPen(QPen(QColor::fromRgb(QRgb(m_borderColor & 0xFFFFFF)), 1));
        p.setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so the half-unit inset keeps the one-unit pen inside
        // the box.
        p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const Layout& lay = layout();
    // Keep a single-line input's caret in view.
    if (m_type == Type::Input && m_focused && !m_wordWrap) {
        // Undoes the scroll and gutter that caretRect applied. With a box of 104, room is 99, one
        // unit being left for the caret; a caret at 150 then scrolls to 51.
        const double caretX = caretRect().x() + m_scrollH - GUTTER;
        const double room = m_boxW - 2 * GUTTER - 1;
        if (caretX - m_scrollH > room) m_scrollH = caretX - room;
        if (caretX < m_scrollH) m_scrollH = std::max(0.0, caretX);
    }
    // Plain text that fits is drawn without a clip; the half unit of slack keeps rounding from
    // turning one on.
    const bool clip = m_type == Type::Input || lay.textWidth + 2 * GUTTER > m_boxW + 0.5 ||
                      lay.textHeight + 2 * GUTTER > m_boxH + 0.5;
    if (clip) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    // Taken after the scroll has been adjusted, so text and caret move together in the same frame.
    const QPointF origin(GUTTER - m_scrollH, GUTTER);
    const int selB = selectionBeginIndex(), selE = selectionEndIndex();
    for (const auto& para : lay.paras) {
        QList<QTextLayout::FormatRange> selections;
        if (m_focused && selB != selE) {
            // Selection indexes are text indexes; the preedit is empty while selecting.
            const int b = std::max(selB, para.start) - para.start;
            const int e = std::min(selE, para.start + para.length) - para.start;
            // Paragraphs outside the selection give e <= b and get no highlight. For one starting
            // at 4 with length 3, a selection of 2 to 6 becomes 0 to 2 within it.
            if (e > b) {
                QTextCharFormat sel;
                sel.setBackground(QColor(0x33, 0x99, 0xFF));
                sel.setForeground(Qt::white);
                selections.append({b, e - b, sel});
            }
        }
        para.layout->draw(&p, origin, selections);
    }
    if (m_type == Type::Input && m_focused) {
        // Drawn after the text and before the clip is lifted, so it lies on top and stays inside
        // the box.
        const QRectF caret = caretRect();
        p.fillRect(QRectF(caret.x(), caret.y(), 1.5, caret.height()),
                   QColor::fromRgb(QRgb(m_defaultFormat.color.value_or(0) & 0xFFFFFF)));
    }
    if (clip) p.restore();
}

} // namespace rt
