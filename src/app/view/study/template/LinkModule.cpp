/*
 * Draws the two shuffled columns and judges the links between them. setData makes one RowLink per
 * text, and each row sends its clicks to onTap. A first tap keeps a word in m_selected, and a tap
 * on a meaning then passes both rows to judge, which compares their pair numbers and dispatches
 * CORRECT or WRONG to the listener. After a correct link play goes on; after a wrong one the
 * module takes no more mouse input.
 */
#include "app/view/study/template/LinkModule.h"

#include "app/consts/ZelValues.h"
#include "app/model/ZelCtrl.h"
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
LinkModule::LinkModule(const LinkLayout& layout) : m_layout(layout) {
    m_container = std::make_shared<rt::Sprite>();
    m_container->setName(QStringLiteral("linkPanel"));
    addChild(m_container);
}

void LinkModule::setData(const QStringList& engs, const QStringList& kors) {
    // Pairs go by index, so texts beyond the shorter list get no row.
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
        // Numbered after the shuffle, so idx tells the place while me still tells the pair: if
        // pair 2 lands on top of the words, it has idx 0, showIdx 1 and me 2.
        data.idx = idx++;
        data.showIdx = ++place;
        auto row = std::make_shared<RowLink>(m_layout);
        row->setName((data.isRight ? QStringLiteral("meaning") : QStringLiteral("word")) + QString::number(place));
        row->setData(data);
        row->setX(x);
        row->setY(y);
        // The height is read after setData, so the next row starts below this row as filled, plus
        // the gap.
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

// Tapping another word moves the selection, and tapping the selected word again leaves it
// selected. A meaning counts only while a word is selected.
void LinkModule::onTap(rt::Event& e) {
    const auto row = rowOf(e);
    if (!row || isDisposed()) return;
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
    // Cleared before judging, because judge runs the listeners and the next tap must start with a
    // new word.
    m_selected.reset();
    judge(word, row);
}

// Each row stores the other's idx, but the match is decided by me. With four pairs, word idx 1 and
// meaning idx 6 get you = 6 and you = 1, and they match only if both have the same me.
void LinkModule::judge(const std::shared_ptr<RowLink>& word, const std::shared_ptr<RowLink>& meaning) {
    word->data().you = int(meaning->data().idx);
    meaning->data().you = int(word->data().idx);
    word->setMode(RowLink::SELECT);
    meaning->setMode(RowLink::SELECT);
    if (word->data().me == meaning->data().me) {
        SoundEffect::play(SoundEffect::CORRECT_ANSWER);
        word->incorrect(); // no more taps now; the matched look comes a little later
        meaning->incorrect();
        // Weak pointers keep the timer from holding rows alive; a row that is gone by then is
        // skipped.
        std::weak_ptr<RowLink> w = word;
        std::weak_ptr<RowLink> m = meaning;
        m_matchTimers.timeout(
            MATCHED_LOOK_DELAY_MS,
            [w, m] {
                if (auto row = w.lock()) row->correct();
                if (auto row = m.lock()) row->correct();
            },
            this);
        // The event carries the meaning's text, not its pair number, and Link finds its cards by
        // that text.
        korvane7::CustomEvent correct(CORRECT, meaning->shownText());
        dispatchEvent(correct);
        return;
    }
    // Mouse input goes off before the event is sent, so no further link can follow a wrong one.
    setMouseChildren(false);
    setMouseEnabled(false);
    SoundEffect::play(SoundEffect::WRONG_ANSWER);
    word->incorrect();
    meaning->incorrect();
    rt::Event wrong(WRONG, true, false);
    dispatchEvent(wrong);
}

void LinkModule::dispose() {
    if (!markDisposed()) return;
    // Waiting matched looks are dropped before the rows they would change are disposed.
    m_matchTimers.clear();
    // std::as_const keeps the loop from detaching the Qt list.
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
