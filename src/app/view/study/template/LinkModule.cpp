#include "app/view/study/template/LinkModule.h"

#include "app/ZelCtrl.h"
#include "app/consts/ZelValues.h"
#include "app/model/module/TfAsister.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/study/template/component/TemplateText.h"
#include "korvane7/data/RandomArrayMaker.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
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
        m_bg->gotoAndStop(right ? FRAME_MEANING_SELECT : FRAME_WORD_SELECT);
        if (m_tf && !right) TfAsister::setColor(*m_tf, WORD_SELECT_COLOUR);
    }
}

void RowLink::correct() {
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
    m_tf.reset();
    SymbolView::dispose();
}

LinkModule::LinkModule(const LinkLayout& layout) : m_layout(layout) {
    m_container = std::make_shared<rt::Sprite>();
    m_container->setName(QStringLiteral("linkPanel"));
    addChild(m_container);
}

void LinkModule::setData(const QStringList& engs, const QStringList& kors) {
    const qsizetype n = std::min(engs.size(), kors.size());
    QList<LinkData> words;
    QList<LinkData> meanings;
    for (qsizetype i = 0; i < n; ++i) {
        LinkData word;
        word.setData(int(i), engs[i], LinkData::LEFT);
        words.append(word);
        LinkData meaning;
        meaning.setData(int(i), kors[i], LinkData::RIGHT);
        meanings.append(meaning);
    }
    uint idx = 0;
    makeColumn(words, m_layout.columnX[0], idx);
    makeColumn(meanings, m_layout.columnX[1], idx);
}

void LinkModule::makeColumn(QList<LinkData> records, double x, uint& idx) {
    const QList<LinkData> shown = korvane7::RandomArrayMaker::getArray(records);
    double y = 0;
    uint place = 0;
    for (LinkData data : shown) {
        data.idx = idx++;
        data.showIdx = ++place;
        auto row = std::make_shared<RowLink>(m_layout);
        row->setName((data.isRight ? QStringLiteral("meaning") : QStringLiteral("word")) + QString::number(place));
        row->setData(data);
        row->setX(x);
        row->setY(y);
        y += row->height() + m_layout.rowGap;
        row->addEventListener(rt::MouseEvent::CLICK, this, &LinkModule::onTap);
        m_container->addChild(row);
        m_rows.append(row);
    }
}

std::shared_ptr<RowLink> LinkModule::rowOf(const rt::Event& e) const {
    for (const auto& row : m_rows)
        if (row.get() == e.currentTarget()) return row;
    return nullptr;
}

void LinkModule::onTap(rt::Event& e) {
    const auto row = rowOf(e);
    if (!row || m_disposed) return;
    if (!m_selected) {
        if (row->data().isRight) return; // a word first
        m_selected = row;
        row->setMode(RowLink::SELECT);
        return;
    }
    if (!row->data().isRight) {
        if (row == m_selected) return;
        m_selected->setMode(RowLink::DEFAULT);
        m_selected = row;
        row->setMode(RowLink::SELECT);
        return;
    }
    const auto word = m_selected;
    m_selected.reset();
    judge(word, row);
}

void LinkModule::judge(const std::shared_ptr<RowLink>& word, const std::shared_ptr<RowLink>& meaning) {
    word->data().you = int(meaning->data().idx);
    meaning->data().you = int(word->data().idx);
    word->setMode(RowLink::SELECT);
    meaning->setMode(RowLink::SELECT);
    if (word->data().me == meaning->data().me) {
        SoundEffect::play(SoundEffect::CORRECT_ANSWER);
        word->incorrect(); // no more taps now; the matched look comes a little later
        meaning->incorrect();
        std::weak_ptr<RowLink> w = word;
        std::weak_ptr<RowLink> m = meaning;
        m_matchTimers.timeout(
            MATCHED_LOOK_DELAY_MS,
            [w, m] {
                if (auto row = w.lock()) row->correct();
                if (auto row = m.lock()) row->correct();
            },
            this);
        korvane7::CustomEvent correct(CORRECT, meaning->shownText());
        dispatchEvent(correct);
        return;
    }
    setMouseChildren(false);
    setMouseEnabled(false);
    SoundEffect::play(SoundEffect::WRONG_ANSWER);
    word->incorrect();
    meaning->incorrect();
    rt::Event wrong(WRONG, true, false);
    dispatchEvent(wrong);
}

void LinkModule::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    m_matchTimers.clear();
    for (const auto& row : std::as_const(m_rows)) {
        row->removeEventListener(rt::MouseEvent::CLICK, this, &LinkModule::onTap);
        row->dispose();
    }
    m_rows.clear();
    m_selected.reset();
    if (m_container) m_container->removeFromParent();
    m_container.reset();
    removeFromParent();
}

} // namespace zel
