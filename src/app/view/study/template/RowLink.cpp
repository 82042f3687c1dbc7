/*
 * Shows one side of a word-and-meaning pair as a tappable row. setData comes first: it picks the
 * field for the side, fits and centres the text, and resets the look that setMode later switches.
 * The background's current frame doubles as the record of a match, which isMatched reads back, so
 * a matched row must get no further setMode.
 */
#include "app/view/study/template/RowLink.h"

#include "app/consts/ZelValues.h"
#include "app/model/module/TfAsister.h"
#include "app/view/study/template/component/TemplateText.h"
#include "korvane7/edu/TextSuit.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr int FRAME_WORD = 1;
constexpr int FRAME_MEANING = 2;
constexpr int FRAME_WORD_SELECT = 3;
constexpr int FRAME_MEANING_SELECT = 4;
constexpr int FRAME_MATCHED = 5;
constexpr quint32 WORD_COLOUR = 0xE7E7E7;
constexpr quint32 MEANING_COLOUR = 0xFFFFFF;
constexpr quint32 WORD_SELECT_COLOUR = 0xF97258;
} // namespace

// The layout is held by reference and must outlive the row.
RowLink::RowLink(const LinkLayout& layout) : SymbolView(layout.rowSymbol), m_layout(layout) {
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_engTf->setMouseEnabled(false);
    m_korTf->setMouseEnabled(false);
    for (const char* name : {"meTF", "youTF", "linkIdxTF"}) {
        auto field = part<rt::TextField>(QString::fromLatin1(name));
        field->setMouseEnabled(false);
        field->setVisible(false);
    }
    setMouseChildren(false);
}

void RowLink::setData(const LinkData& data) {
    m_data = data;
    m_engTf->setVisible(!data.isRight);
    m_korTf->setVisible(data.isRight);
    m_tf = data.isRight ? m_korTf : m_engTf;
    if (data.isRight) {
        m_tf->setText(korvane7::TextSuit::getTextArrayJoinEnter(data.text, int(ZelValues::KOR_COMMON)));
        TemplateText::stepDownSizes(*m_tf, m_layout.meaningSizes, 2);
    } else {
        m_tf->setText(korvane7::TextSuit::getTextArrayJoinEnter(data.text, int(ZelValues::ENG_COMMON)));
        TemplateText::stepDownSizes(*m_tf, m_layout.wordSizes, 2);
    }
    // The height is set before the centring that uses it: on a background 100 high, text 35 high
    // gives a field of 40 at y 30.
    m_tf->setHeight(m_tf->textHeight() + 5);
    m_tf->setY((m_bg->height() - m_tf->height()) * 0.5);
    setButtonMode(true);
    setMode(DEFAULT);
}

void RowLink::setMode(const QString& mode) {
    m_mode = mode;
    const bool right = m_data.isRight;
    if (mode == DEFAULT) {
        m_bg->gotoAndStop(right ? FRAME_MEANING : FRAME_WORD);
        if (m_tf) TfAsister::setColor(*m_tf, right ? MEANING_COLOUR : WORD_COLOUR);
    } else {
        // Every mode but DEFAULT lands here, ANSWER included. A meaning changes its frame only and
        // keeps its text colour.
        m_bg->gotoAndStop(right ? FRAME_MEANING_SELECT : FRAME_WORD_SELECT);
        if (m_tf && !right) TfAsister::setColor(*m_tf, WORD_SELECT_COLOUR);
    }
}

void RowLink::correct() {
    // One frame serves both sides. The text is hidden, not cleared, so shownText still returns it.
    m_bg->gotoAndStop(FRAME_MATCHED);
    m_engTf->setVisible(false);
    m_korTf->setVisible(false);
    incorrect();
}

void RowLink::incorrect() {
    setMouseEnabled(false);
    setButtonMode(false);
}

bool RowLink::isMatched() const { return m_bg->currentFrame() == FRAME_MATCHED; }

QString RowLink::shownText() const { return m_tf ? m_tf->text() : QString(); }

int RowLink::bgFrame() const { return m_bg->currentFrame(); }

void RowLink::dispose() {
    if (isDisposed()) return;
    // This is a second pointer to one of the two fields; once it is dropped, shownText returns an
    // empty string.
    m_tf.reset();
    SymbolView::dispose();
}

} // namespace zel
