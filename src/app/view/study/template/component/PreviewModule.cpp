/*
 * Lays out an answer as rows of blanks and passes typed letters through them. setData() picks
 * letter or word mode and makes an empty panel, and makeBlankSpell() then fills it, so they are
 * called in that order. Typing, deleting and the cursor share the flat list of blanks, which runs
 * across the rows in reading order. The text fields hold the typed answer; no separate copy is
 * kept, and getUserInput() joins them on demand.
 */
#include "app/view/study/template/component/PreviewModule.h"

#include "app/model/ZelCtrl.h"
#include "app/view/study/template/component/Blank.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/edu/TextSuit.h"
#include "runtime/display/TextField.h"

namespace zel {

const PreviewModuleLayout& PreviewModule::phoneLayout() {
    static const PreviewModuleLayout phone{60, 6, 58, 0};
    return phone;
}

const PreviewModuleLayout& PreviewModule::desktopLayout() {
    // The desktop's letter rows stand further left, clear of the card's right panel.
    static const PreviewModuleLayout desktop{43, 5, 42, 25};
    return desktop;
}

PreviewModule::PreviewModule(const PreviewModuleLayout& layout) : m_layout(layout) {
    setName(QStringLiteral("previewModule"));
}

PreviewModule::~PreviewModule() = default;

void PreviewModule::setData(const QString& answer) {
    m_answer = answer;
    // One space or hyphen anywhere puts the whole answer in word mode: "ice cream" gets a blank
    // per word, "apple" one per letter.
    m_wordMode = answer.contains(QLatin1Char(' ')) || answer.contains(QLatin1Char('-'));
    m_rebuildScale = 1;
    disposeBlanks();
    if (m_panel) removeChild(m_panel);
    m_panel = std::make_shared<rt::Sprite>();
    m_panel->setName(QStringLiteral("panel"));
    addChild(m_panel);
}

// Meant to run once after each setData(), which clears the earlier rows: buildRows() itself only
// adds, so a second run would lay new rows over the old.
void PreviewModule::makeBlankSpell() {
    if (!m_panel) return;
    buildRows();
    // Shrink until it fits, then build once more at that scale so the smaller rows are centred.
    bool shrunk = false;
    // A row 800 wide goes down in steps of 0.01 to 0.75, where it measures 600; at 0.76 it would
    // still be 608. The second condition ends the loop before the scale reaches zero.
    while (width() > MAX_WIDTH && m_panel->scaleX() > FIT_STEP * 1.5) {
        m_panel->setScaleX(m_panel->scaleX() - FIT_STEP);
        m_panel->setScaleY(m_panel->scaleX());
        shrunk = true;
    }
    if (!shrunk) return;
    m_rebuildScale = m_panel->scaleX();
    // The blanks of the second build carry the scale themselves, so the panel returns to 1;
    // otherwise 0.75 would apply twice and give about 0.56. The row distance is not scaled and
    // stays ROW_GAP.
    m_panel->setScaleX(1);
    m_panel->setScaleY(1);
    disposeBlanks();
    buildRows();
}

void PreviewModule::buildRows() {
    const QStringList rows = korvane7::TextSuit::getTextArray(m_answer, LINE_LENGTH);
    const double scale = m_rebuildScale;
    for (int k = 0; k < rows.size(); ++k) {
        auto row = std::make_shared<rt::Sprite>();
        row->setName(QStringLiteral("row%1").arg(k));
        row->setY(ROW_GAP * k);
        m_panel->addChild(row);
        m_rows.append(row);
        double x = 0;
        if (!m_wordMode) {
            for (const QChar letter : rows.at(k)) {
                auto blank = std::make_shared<Blank>();
                blank->setDataSpell(QString(letter));
                blank->setScaleX(scale);
                blank->setScaleY(scale);
                blank->setX(x);
                // On the phone form letters stand 66 apart at full scale and 49.5 apart at 0.75.
                x += (m_layout.frameWidth + m_layout.gap) * scale;
                row->addChild(blank);
                m_blanks.append(blank);
            }
        } else {
            QString spaced = rows.at(k);
            // The spaces make a hyphen a piece of its own: "ice-cream" becomes "ice - cream" and
            // gives three blanks, the middle one set up as a hyphen.
            spaced.replace(QLatin1Char('-'), QStringLiteral(" - "));
            const QStringList pieces = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& piece : pieces) {
                auto blank = std::make_shared<Blank>();
                blank->setting(m_layout.wordSize, 0, 30, 10, 10, 4);
                const bool hyphen = piece == QLatin1String("-");
                blank->setDataWord(piece, hyphen, hyphen);
                blank->setScaleX(scale);
                blank->setScaleY(scale);
                blank->setX(x);
                row->addChild(blank);
                // Word blanks differ in width, so the next one starts from the measured width,
                // which already includes the scale; only the gap still needs it.
                x += blank->width() + m_layout.gap * scale;
                m_blanks.append(blank);
            }
        }
        // Centring needs the finished row, since it reads the row's width.
        centre(*row, !m_wordMode);
    }
}

void PreviewModule::centre(rt::Sprite& row, bool letterRow) const {
    // With an appWid of 750, a row 200 wide starts at 275, or at 250 as a letter row with the
    // desktop shift of 25.
    double x = ZelCtrl::gi().appWid * 0.5 - row.width() * 0.5;
    if (letterRow) x -= m_layout.letterShift;
    row.setX(x);
}

void PreviewModule::showFirstSpell() {
    // A one-letter answer gets no hint, as its first letter would be the whole answer.
    if (m_answer.size() > 1 && !m_blanks.isEmpty()) m_blanks.first()->showFirstSpell();
}

void PreviewModule::makeInputMode() {
    if (m_isInputMode) return;
    m_isInputMode = true;
    // Word mode keeps its blanks as they are, though the flag above is already set.
    if (m_wordMode || m_blanks.isEmpty()) return;
    const std::shared_ptr<Blank> first = m_blanks.first();
    for (int i = 1; i < m_blanks.size(); ++i) m_blanks.at(i)->dispose();
    m_blanks = {first};
    first->setting(m_layout.wordSize, 0, 20, 30, 10, 5);
    first->setDataWord(m_answer);
    // The merged blank has a new width, so its row is centred again.
    if (auto* row = dynamic_cast<rt::Sprite*>(first->parent())) centre(*row, true);
}

QPointF PreviewModule::initKeyOpen() {
    if (m_blanks.isEmpty()) return {0, 0};
    m_blanks.first()->tf()->setText(QString());
    putCursorOnFirstNotFull();
    const std::shared_ptr<Blank> at = cursorBlank();
    if (!at) return {x(), y()};
    const rt::DisplayObject* row = at->parent();
    const double rowX = row ? row->x() : 0;
    const double rowY = row ? row->y() : 0;
    // The panel can be left out of the sum because it stays at the origin with scale 1. A blank at
    // 66 in a row at (275, 92) gives (341, 92) plus the module's own position.
    return {x() + rowX + at->x(), y() + rowY + at->y()};
}

std::shared_ptr<Blank> PreviewModule::firstNotFull() const {
    for (const auto& blank : m_blanks)
        if (!blank->isFull()) return blank;
    return nullptr;
}

void PreviewModule::putCursor(const std::shared_ptr<Blank>& blank) {
    // Hiding the cursor everywhere first leaves at most one visible, which cursorBlank() relies
    // on: that visibility is the only record of where the cursor is.
    for (const auto& each : std::as_const(m_blanks)) each->hideCursor();
    if (blank) blank->showCursor();
}

void PreviewModule::putCursorOnFirstNotFull() {
    std::shared_ptr<Blank> target = firstNotFull();
    // When every blank is full, the cursor rests on the last one.
    if (!target && !m_blanks.isEmpty()) target = m_blanks.last();
    putCursor(target);
}

std::shared_ptr<Blank> PreviewModule::cursorBlank() const {
    for (const auto& blank : m_blanks)
        if (blank->cursorMc()->visible()) return blank;
    return nullptr;
}

void PreviewModule::setAlphabet(const QString& character) {
    const std::shared_ptr<Blank> blank = firstNotFull();
    // Once all blanks are full, further letters are dropped.
    if (!blank) return;
    blank->tf()->appendText(character);
    if (ZelCtrl::gi().isEasyMode) blank->checkCorrect();
    // On to the next blank once this one is full, past a hyphen that takes no letter.
    putCursorOnFirstNotFull();
}

void PreviewModule::setDelete() {
    for (int i = int(m_blanks.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<Blank>& blank = m_blanks.at(i);
        const QString text = blank->tf()->text();
        // Empty blanks and hyphens are stepped over. With "ice", "-" and an empty last blank, the
        // deletion reaches back to "ice" and leaves "ic".
        if (text.isEmpty() || !korvane7::StringTool::isAlphabet(text, {QStringLiteral("'")})) continue;
        blank->tf()->setText(text.left(text.size() - 1));
        if (ZelCtrl::gi().isEasyMode) blank->checkCorrect();
        // The next letter goes into the first blank that is not full: the cursor shows it there.
        putCursorOnFirstNotFull();
        return;
    }
}

QString PreviewModule::getUserInput(const QString& separator) const {
    QString joined;
    for (int i = 0; i < m_blanks.size(); ++i) {
        // The separator goes between blanks, even empty ones, and never before the first.
        if (i > 0) joined += separator;
        joined += m_blanks.at(i)->tf()->text();
    }
    return joined;
}

void PreviewModule::reset(bool wholeAnswerHint) {
    for (const auto& blank : std::as_const(m_blanks)) {
        if (!blank->bg()->visible()) continue; // hyphens keep their mark
        blank->tf()->setText(QString());
        blank->hintTf()->setText(QString());
        if (wholeAnswerHint) blank->showHint(true);
    }
    putCursor(m_blanks.isEmpty() ? nullptr : m_blanks.first());
}

void PreviewModule::disposeBlanks() {
    for (const auto& blank : std::as_const(m_blanks)) blank->dispose();
    m_blanks.clear();
    // The rows leave the panel too, so that a rebuild does not stand on top of the earlier ones.
    for (const auto& row : std::as_const(m_rows))
        if (row->parent()) row->parent()->removeChild(row);
    m_rows.clear();
}

void PreviewModule::dispose() {
    disposeBlanks();
    removeChildren();
    m_panel.reset();
    // Detaching comes last, because the parent may hold the last reference to this module.
    if (parent()) parent()->removeChild(this);
}

} // namespace zel
