/*
 * Shows one lesson as a foldable row that builds its word rows from a reply it has to ask for.
 * setListData fills the folded row and starts listening for taps; a tap goes out as EVENT_CLICK
 * and comes back as doClick. The first doClick sends the lesson's index in a MypageView event,
 * setViewData turns the reply into RowMasterCard rows and unfolds them, and later doClicks fold
 * and unfold the same rows. Folding and unfolding both end in a delayed EVENT_CHANGE.
 */
#include "app/view/mypage/RowMasterLesson.h"

#include "app/consts/MypageView.h"
#include "app/model/module/TfAsister.h"
#include "app/view/mypage/RowMasterCard.h"
#include "korvane7/data/JsonReader.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

RowMasterLesson::RowMasterLesson() : Row(QStringLiteral("RowMasterLesson")) {
    m_cateBg = part<rt::MovieClip>(QStringLiteral("cateBg"));
    m_stateMc = part<rt::MovieClip>(QStringLiteral("stateMc"));
    m_lessonTf = part<rt::TextField>(QStringLiteral("lessonTf"));
    m_masterTf = part<rt::TextField>(QStringLiteral("masterTf"));
    m_clickAreaBtn = part(QStringLiteral("clickAreaBtn"));
}

RowMasterLesson::~RowMasterLesson() = default;

void RowMasterLesson::setListData(const std::any& record) {
    // A record of another type gives a null pointer here and leaves the row as it was.
    const auto* row = std::any_cast<korvane7::JsonReader>(&record);
    if (!row) return;
    const QString name = (*row)[QStringLiteral("LessonNm")].asText();
    m_lessonTf->setText(name);
    if (m_lessonTf->textWidth() > m_lessonTf->width()) TfAsister::sizeDown(*m_lessonTf, name);
    // One line or two, the name stands in the middle of the folded row.
    m_lessonTf->setHeight(std::min(m_lessonTf->height(), m_lessonTf->textHeight() + 4));
    // WORDS_Y is also the height of the folded row: a name 40 high stands at (134 - 40) / 2 = 47.
    m_lessonTf->setY((WORDS_Y - m_lessonTf->height()) / 2);
    m_masterCnt = (*row)[QStringLiteral("MasterCnt")].asInt();
    m_masterTf->setText((*row)[QStringLiteral("MasterCnt")].asText() + QStringLiteral("단어"));
    // One frame per category; an unknown category shows the first.
    const int cate = (*row)[QStringLiteral("CategoryIdx")].asInt();
    m_cateBg->gotoAndStop(cate >= 1 && cate <= m_cateBg->totalFrames() ? cate : 1);
    m_lessonIdx = (*row)[QStringLiteral("LessonIdx")].asText();
    setName(QStringLiteral("lesson") + m_lessonIdx);
    // The texts and clips are taken out of the mouse's way so that a press on them reaches the
    // click area.
    for (const auto& field : {m_lessonTf, m_masterTf}) field->setMouseEnabled(false);
    for (const auto& clip : {m_cateBg, m_stateMc}) {
        clip->setMouseEnabled(false);
        clip->setMouseChildren(false);
    }
    // The flag keeps a second setListData from registering the tap again.
    if (!m_listening) m_clickAreaBtn->addEventListener(rt::MouseEvent::CLICK, this, &RowMasterLesson::onTap);
    m_listening = true;
}

// The page hears this and lets the row act only when the press was not a drag.
void RowMasterLesson::onTap() { dispatchEvent(EVENT_CLICK); }

void RowMasterLesson::doClick() {
    if (!m_hasAsked) {
        m_hasAsked = true;
        // Set before the event goes out: a reply that comes while it is being dispatched clears
        // the flag in setViewData, and setting it afterwards would leave the row waiting for good.
        isWaitData = true;
        // Keeps the row alive while the listeners of the event run.
        const auto self = sharedAs<RowMasterLesson>();
        korvane7::CustomEvent event(MypageView::EVENT, korvane7::CustomEventData(MypageView::MASTER_CARD_VIEW, m_lessonIdx));
        dispatchEvent(event);
        return;
    }
    if (isWaitData) return; // the words are still on their way
    // m_isShown is false while the words are out and true while they are folded away. The arrival
    // of the words unfolds them without touching it, so the second tap finds false, folds and sets
    // it to true; the third unfolds.
    if (m_isShown) unfold();
    else fold();
    m_isShown = !m_isShown;
}

void RowMasterLesson::setViewData(const QList<korvane7::JsonReader>& rows) {
    // Words of an earlier reply are disposed before the new ones are made, so a repeated reply
    // replaces the list and does not add to it.
    for (const auto& word : m_words) word->dispose();
    m_words.clear();
    for (const korvane7::JsonReader& record : rows) {
        auto word = std::make_shared<RowMasterCard>();
        word->setName(QStringLiteral("word") + QString::number(m_words.size() + 1));
        word->setData(record);
        // The list is still empty for the first word, which therefore gets no line above it.
        if (!m_words.isEmpty()) word->makeTopLine();
        m_words.append(word);
    }
    // From here doClick folds and unfolds; an empty reply ends the wait too.
    isWaitData = false;
    unfold();
}

void RowMasterLesson::unfold() {
    double y = WORDS_Y;
    for (const auto& word : m_words) {
        word->setY(y);
        word->setVisible(true);
        // The word takes the index of the click area and pushes it up by one, so the click area
        // stays above the words and a tap on a word still reaches it.
        addChildAt(word, getChildIndex(m_clickAreaBtn.get()));
        // Words stack by their own heights: with words 60 high they stand at 134, 194 and 254.
        y += word->height();
    }
    m_stateMc->gotoAndStop(2);
    reportChangeSoon();
}

void RowMasterLesson::fold() {
    // Hidden and out of the row, so the row takes its folded height again.
    for (const auto& word : m_words) {
        word->setY(0);
        word->setVisible(false);
        // A word that is not in this row at the moment is left where it is, since removeChild is
        // meant for the row's own children.
        if (word->parent() == this) removeChild(word.get());
    }
    m_stateMc->gotoAndStop(1);
    reportChangeSoon();
}

// The state is read from the mark's frame, which unfold sets to 2 and fold to 1, so it holds for
// the first unfolding too.
bool RowMasterLesson::isUnfolded() const { return m_stateMc && m_stateMc->currentFrame() == 2; }

void RowMasterLesson::reportChangeSoon() {
    // The delay lets the running call finish before the page hears of the change. The handle is a
    // member so that dispose can drop a report still pending.
    m_changeTimer = rt::TimerHandle::timeout(CHANGE_DELAY_MS, [this] { dispatchEvent(EVENT_CHANGE, true); }, this);
}

void RowMasterLesson::dispose() {
    m_changeTimer.reset();
    if (m_listening) m_clickAreaBtn->removeEventListener(rt::MouseEvent::CLICK, this, &RowMasterLesson::onTap);
    m_listening = false;
    // Folded words are no longer children of the row, so they are disposed through the list and
    // not left to the row's own clean-up.
    for (const auto& word : m_words) word->dispose();
    m_words.clear();
    Row::dispose();
}

} // namespace zel
