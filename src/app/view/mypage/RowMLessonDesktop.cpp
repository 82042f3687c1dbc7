/*
 * Shows one lesson and, when unfolded, its words as child lines below it, so the row's height
 * follows its state. A click only goes out as COMPLETE; doClick() then asks m_taps whether to
 * request the words, unfold or fold. The requested words come in through setViewData(), which
 * builds the lines and unfolds them. Folding and unfolding both end in a delayed CHANGE.
 */
#include "app/view/mypage/RowMLessonDesktop.h"

#include "app/consts/MypageView.h"
#include "app/model/module/TfAsister.h"
#include "app/view/common/HoverMark.h"
#include "app/view/mypage/RowMasterCardDesktop.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "runtime/core/Event.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

RowMLessonDesktop::RowMLessonDesktop() : Row(QStringLiteral("RowMLessonDesktop")) {
    m_bg = part(QStringLiteral("bg"));
    m_cateTitle = part<rt::MovieClip>(QStringLiteral("cateTitle"));
    m_stateMc = part<rt::MovieClip>(QStringLiteral("stateMc"));
    m_lessonTf = part<rt::TextField>(QStringLiteral("lessonTf"));
    m_masterTf = part<rt::TextField>(QStringLiteral("masterTf"));
    // Texts and pictures ignore the mouse, so that a press on them is left to m_bg, which holds
    // the click listener.
    for (const auto& field : {m_lessonTf, m_masterTf}) field->setMouseEnabled(false);
    for (const auto& clip : {m_cateTitle, m_stateMc}) {
        clip->setMouseEnabled(false);
        clip->setMouseChildren(false);
    }
    m_hover = std::make_unique<HoverMark>(*this, part(QStringLiteral("hover")));
    m_bg->addEventListener(rt::MouseEvent::CLICK, this, &RowMLessonDesktop::onClick);
    m_listening = true;
}

RowMLessonDesktop::~RowMLessonDesktop() = default;

void RowMLessonDesktop::setListData(const korvane7::JsonReader& row) {
    const QString name = row[QStringLiteral("LessonNm")].asText();
    m_lessonTf->setText(name);
    // The name is set first and then measured; only one wider than its field is made smaller.
    if (m_lessonTf->textWidth() > m_lessonTf->width()) TfAsister::sizeDown(*m_lessonTf, name);
    // The count is read as a number for masterCnt() and as text for the label, so 12 shows as
    // "12단어".
    m_masterCnt = row[QStringLiteral("MasterCnt")].asInt();
    m_masterTf->setText(row[QStringLiteral("MasterCnt")].asText() + QStringLiteral("단어"));
    // One picture per category code; an unknown code shows the first.
    const int cate = row[QStringLiteral("CategoryIdx")].asInt();
    // Frames count from 1: with six frames, 6 shows the sixth, while 0 and 7 both show the first.
    m_cateTitle->gotoAndStop(cate >= 1 && cate <= m_cateTitle->totalFrames() ? cate : 1);
    m_code = row[QStringLiteral("LessonIdx")].asText();
    setName(QStringLiteral("lesson") + m_code);
}

void RowMLessonDesktop::onClick() {
    // Keeps the row alive while the listeners run, in case one of them drops it.
    const auto self = sharedAs<RowMLessonDesktop>();
    dispatchEvent(rt::Event::COMPLETE);
}

void RowMLessonDesktop::doClick() {
    // Ask only sends the lesson's code; the lines appear later, when setViewData() is called.
    switch (m_taps.tap()) {
    case MasterLessonTaps::Step::Ask: {
        const auto self = sharedAs<RowMLessonDesktop>();
        korvane7::CustomEvent event(MypageView::EVENT, korvane7::CustomEventData(MypageView::MASTER_CARD_VIEW, m_code));
        dispatchEvent(event);
        break;
    }
    case MasterLessonTaps::Step::Unfold: unfold(); break;
    case MasterLessonTaps::Step::Fold: fold(); break;
    case MasterLessonTaps::Step::None: break;
    }
}

void RowMLessonDesktop::setViewData(const QList<korvane7::JsonReader>& words) {
    // Lines from an earlier delivery are disposed first, so new words replace them instead of
    // adding to them.
    for (const auto& line : m_viewBundle) line->dispose();
    m_viewBundle.clear();
    for (const korvane7::JsonReader& word : words) {
        auto line = std::make_shared<RowMasterCardDesktop>();
        // The size is read before the append: the first line is named word1 but gets index 0.
        line->setName(QStringLiteral("word") + QString::number(m_viewBundle.size() + 1));
        line->setData(word, int(m_viewBundle.size()));
        m_viewBundle.append(line);
    }
    m_taps.wordsArrived();
    unfold();
}

void RowMLessonDesktop::unfold() {
    korvane7::Log::func(QStringLiteral("alignList"));
    double y = WORDS_Y;
    for (const auto& line : m_viewBundle) {
        line->setY(y);
        line->setVisible(true);
        addChild(line);
        y += line->height();
    }
    m_stateMc->gotoAndStop(2);
    reportChangeSoon();
}

void RowMLessonDesktop::fold() {
    korvane7::Log::func(QStringLiteral("hideList"));
    // Hidden and out of the row, so the row takes its folded height again.
    for (const auto& line : m_viewBundle) {
        line->setY(0);
        line->setVisible(false);
        // m_viewBundle still owns the lines after they leave the row, so unfolding again needs no
        // new request.
        if (line->parent() == this) removeChild(line.get());
    }
    m_stateMc->gotoAndStop(1);
    reportChangeSoon();
}

void RowMLessonDesktop::reportChangeSoon() {
    // The timer is kept in a member so that dispose() can drop a report still pending.
    m_changeTimer = rt::TimerHandle::timeout(CHANGE_DELAY_MS, [this] { dispatchEvent(rt::Event::CHANGE, true); }, this);
}

void RowMLessonDesktop::dispose() {
    m_changeTimer.reset();
    // There is no isDisposed() check here; the flag makes sure the listener is removed just once.
    if (m_listening) m_bg->removeEventListener(rt::MouseEvent::CLICK, this, &RowMLessonDesktop::onClick);
    m_listening = false;
    if (m_hover) m_hover->detach();
    if (!m_viewBundle.isEmpty()) korvane7::Log::func(QStringLiteral("hideList"));
    for (const auto& line : m_viewBundle) line->dispose();
    m_viewBundle.clear();
    Row::dispose();
}

} // namespace zel
