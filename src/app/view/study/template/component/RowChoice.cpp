/*
 * Fits one candidate's text into a row and turns a tap on it into a selection event. The language
 * picks the field that everything else works on through m_tf, so it has to be chosen before the
 * data is set. Setting the data breaks and shrinks the text, centres it, resets the look and opens
 * the row to taps. From then on a mode string drives the text colour, the background and the
 * number badge together.
 */
#include "app/view/study/template/component/RowChoice.h"

#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/view/study/template/component/PlaceInstead.h"
#include "korvane7/edu/TextSuit.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
// Any mode not named here, DEFAULT included, gets the dark grey.
quint32 colourOf(const QString& mode) {
    if (mode == RowChoice::SELECT) return 0x000000;
    if (mode == RowChoice::CORRECT || mode == RowChoice::WRONG) return 0xFFFFFF;
    return 0x333333;
}

} // namespace

const RowChoiceLayout& RowChoice::phoneLayout() {
    static const RowChoiceLayout phone{QStringLiteral("RowChoice"), QStringLiteral("RowChoiceNumIcon"), {36, 34, 28}, 16};
    return phone;
}

const RowChoiceLayout& RowChoice::desktopLayout() {
    static const RowChoiceLayout desktop{QStringLiteral("RowChoiceDesktop"), QStringLiteral("RowChoiceNumIconDesktop"),
                                         {20, 18, 15}, 12};
    return desktop;
}

RowChoice::RowChoice(const RowChoiceLayout& layout) : SymbolView(layout.symbol), m_layout(layout) {
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_numIcon = placeInstead(*this, symbolName(), QStringLiteral("numIcon"),
                             std::make_shared<RowChoiceNumIcon>(layout.numIconSymbol));
    m_numIcon->setVisible(false);
    m_bg->gotoAndStop(DEFAULT);
    setLanguage(true);
}

// Switching later only swaps the visible field; the text is not carried over, so setData() must
// follow.
void RowChoice::setLanguage(bool korean) {
    m_isKor = korean;
    m_korTf->setVisible(korean);
    m_engTf->setVisible(!korean);
    m_tf = korean ? m_korTf : m_engTf;
    m_tf->setMouseEnabled(false);
}

void RowChoice::setData(const QString& text, bool sentenceMode, uint index) {
    m_sentenceMode = sentenceMode; // kept; it changes nothing here
    const uint lineLength = m_isKor ? ZelValues::KOR_CHOICE : ZelValues::ENG_CHOICE;
    m_tf->setText(korvane7::TextSuit::getTextArrayJoinEnter(text, int(lineLength)));
    // Two lines or more step the size down until the text takes two lines at most.
    if (m_tf->numLines() >= 2) {
        // On the phone a long text is tried at 36, then 34, then 28, stopping at the first size
        // that gives two lines or fewer.
        for (int size : m_layout.fitSizes) {
            TfAsister::sizeDownNew(*m_tf, size);
            if (m_tf->numLines() <= 2) break;
        }
    }
    // A meaning longer than those steps allow still has to stay inside its row.
    for (int size = int(m_tf->defaultTextFormat().size.value_or(m_layout.minSize));
         size > m_layout.minSize && m_tf->textHeight() + 5 > m_bg->height(); --size)
        TfAsister::sizeDownNew(*m_tf, size - 1);
    // Comes after the last size change, because the field's height follows the text's.
    centreField();
    m_textSize = m_tf->defaultTextFormat().size.value_or(0);
    m_filled = true;
    setMode(DEFAULT);
    eventSetting(true);
    // The badge counts from one: index 0 shows 1.
    if (ZelCtrl::gi().isDesktopPlatform()) {
        m_numIcon->setNumber(index + 1);
        m_numIcon->setVisible(true);
    }
}

// Sets the size directly, without the layout's minimum, on the field of the current language.
void RowChoice::setSize(double size) {
    TfAsister::sizeDownNew(*m_tf, int(size));
    m_textSize = size;
    centreField();
}

// In a row 100 high, a text 45 high gets a field of 50 placed at y 25.
void RowChoice::centreField() {
    m_tf->setHeight(m_tf->textHeight() + 5);
    m_tf->setY(m_bg->height() / 2 - m_tf->height() / 2);
}

// The early return keeps repeated calls, such as a second setData(), from attaching the tap
// handler twice.
void RowChoice::eventSetting(bool on) {
    if (on == m_listening) return;
    m_listening = on;
    if (on) addEventListener(rt::MouseEvent::CLICK, this, &RowChoice::onTap);
    else removeEventListener(rt::MouseEvent::CLICK, this, &RowChoice::onTap);
    setButtonMode(on);
}

void RowChoice::onTap() {
    if (!m_listening || isDisposed()) return;
    dispatchEvent(SELECT_EVENT, true);
}

// The mode string doubles as the frame label, so the row's background and the badge both need a
// frame of that name.
void RowChoice::setMode(const QString& mode) {
    m_mode = mode;
    TfAsister::setColor(*m_tf, colourOf(mode));
    m_bg->gotoAndStop(mode);
    m_numIcon->setMode(mode);
}

QString RowChoice::shownText() const { return m_tf->text(); }

void RowChoice::dispose() {
    if (isDisposed()) return;
    eventSetting(false);
    m_numIcon->dispose();
    SymbolView::dispose();
}

} // namespace zel
