/*
 * Runs a sliding panel whose content is loaded late and dropped early. A tap on the handle starts
 * the slide; when it completes upward, a timer opens the remembered deck, and a press on a deck
 * button opens one directly. Both ways end in openDeck(), which replaces the rows and points the
 * scroller at the list again. Sliding down throws the rows away but keeps the deck's index for the
 * next time.
 */
#include "app/view/study/DeckInfo.h"

#include "app/consts/DeckType.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/Flow.h"
#include "app/model/module/SettingTouchScroll.h"
#include "app/model/vo/WordClassData.h"
#include "korvane7/viewControl/Slider.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/services/TouchScroller.h"

#include <algorithm>

namespace zel {

namespace {
// Covers the parts "deck0" to "deck8"; button 0 is the deck of waiting words.
constexpr int DECK_COUNT = 9;
const SettingTouchScroll::Viewport LIST_PHONE{0, 258, 750, 997};
const SettingTouchScroll::Viewport LIST_DESKTOP{0, 0, 0, 0};

} // namespace

// --- DeckInfo

DeckInfo::DeckInfo() : SymbolView(QStringLiteral("DeckInfo")) {
    m_moveBtn = part<rt::SimpleButton>(QStringLiteral("moveBtn"));
    m_arrowIcon = part(QStringLiteral("arrowIcon"));
    m_newTf = part<rt::TextField>(QStringLiteral("newTf"));
    m_deckTf = part<rt::TextField>(QStringLiteral("deckTf"));
    for (int i = 0; i < DECK_COUNT; ++i) m_decks.addButton(part<rt::SimpleButton>(QStringLiteral("deck%1").arg(i)));
    m_list = std::make_shared<rt::Sprite>();
    m_list->setName(QStringLiteral("list"));
    addChild(m_list);

    setY(DOWN_Y);
    // The panel starts lowered, and 180 degrees is the arrow's position for that state; onMove()
    // turns it to 0 when the panel goes up.
    m_arrowIcon->setRotationX(180);

    m_moveBtn->addEventListener(rt::MouseEvent::CLICK, this, &DeckInfo::onMove);
    for (const auto& button : m_decks.buttons()) button->addEventListener(rt::MouseEvent::CLICK, this, &DeckInfo::onDeck);

    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_newTf->setText(DeckContents::countLine(QStringLiteral("학습대기단어: "), ctrl.getDeck(DeckType::DECKN)));
    m_deckTf->setText(DeckContents::countLine(QStringLiteral("DECK1 단어: "), ctrl.getDeck(DeckType::DECK1)));
    // The two text lines take no mouse input, so they do not catch clicks meant for the deck
    // button that openDeck() lays at the place of the first one.
    m_newTf->setMouseEnabled(false);
    m_deckTf->setMouseEnabled(false);
    m_newTf->setVisible(false);
    m_deckTf->setVisible(false);
    // Matches the initial m_deckIndex "1"; the two have to name the same deck, or the highlighted
    // button and the opened rows would differ.
    m_decks.remember(m_decks.buttons().value(1)); // shown as chosen once the panel is up
}

DeckInfo::~DeckInfo() = default;

void DeckInfo::onMove(rt::MouseEvent&) {
    if (isDisposed()) return;
    // The rows go before the slide down starts. m_deckIndex is left alone, so the next slide up
    // opens the same deck again.
    if (m_isUp) clearRows();
    m_isUp = !m_isUp;
    m_arrowIcon->setRotationX(m_isUp ? 0 : 180);
    if (!m_slider) {
        // The slider holds the panel weakly: made here, once the panel is shared-owned.
        m_slider = std::make_shared<korvane7::Slider>(std::static_pointer_cast<rt::DisplayObject>(sharedAs<DeckInfo>()), QStringLiteral("y"));
        m_slider->addEventListener(rt::Event::COMPLETE, this, &DeckInfo::onSlideComplete);
    }
    m_slider->move(m_isUp ? UP_Y : DOWN_Y);
    m_newTf->setVisible(m_isUp);
    m_deckTf->setVisible(m_isUp);
}

void DeckInfo::onSlideComplete(rt::Event&) {
    // The slider reports the end of a downward slide too, and that one must not load rows.
    if (isDisposed() || !m_isUp) return;
    m_decks.showChosen();
    const QString index = m_deckIndex;
    // The index is copied for the timer. If another deck is pressed during the wait, openDeck()
    // cancels this timer, so the earlier deck does not replace the picked one: with "1" pending, a
    // press on deck 3 after 400 ms leaves deck 3 open.
    m_openLater = rt::TimerHandle::timeout(OPEN_DELAY_MS, [this, index] { openDeck(index); }, this);
}

void DeckInfo::onDeck(rt::MouseEvent& event) {
    if (isDisposed()) return;
    const auto pressed = m_decks.buttonOf(event.currentTarget());
    if (!pressed) return;
    m_decks.choose(pressed);
    m_deckIndex = DeckContents::indexOf(*pressed);
    openDeck(m_deckIndex);
}

void DeckInfo::openDeck(const QString& index) {
    if (isDisposed()) return;
    const QString code = DeckType::getDeckNameAt(index);
    // Cancels a pending delayed opening, whichever way this call came.
    m_openLater.reset();
    clearRows();
    // Rows are stacked from 0 in steps of RowDeckInfo::HEIGHT, so the third row stands at twice
    // that height.
    m_nextY = 0;
    m_deckTf->setText(DeckContents::titleLine(code));
    // From now on the waiting-words line is the new deck's button.
    const auto& newBtn = m_decks.buttons().first();
    newBtn->setPosition(m_newTf->x(), m_newTf->y());
    newBtn->setWidth(m_newTf->width());
    for (const auto& row : DeckContents::rowsOf(code)) {
        row->setY(m_nextY);
        m_nextY += RowDeckInfo::HEIGHT;
        row->addEventListener(rt::MouseEvent::CLICK, this, &DeckInfo::onRow);
        m_list->addChild(row);
        m_rows.append(row);
    }
    // The scroller is made once and kept for later decks. Each opening sets it up again for the
    // new rows, while the tap watch is attached only at creation.
    if (!m_scroller) {
        m_scroller = std::make_shared<rt::TouchScroller>();
        m_scroller->setName(QStringLiteral("scroller"));
        SettingTouchScroll::setDefault(*m_scroller, m_list, *this, LIST_PHONE, LIST_DESKTOP);
        SettingTouchScroll::watchTapVersusDrag(*m_scroller);
    } else {
        SettingTouchScroll::setDefault(*m_scroller, m_list, *this, LIST_PHONE, LIST_DESKTOP);
    }
    if (m_sentence && m_sentence->parent()) addChild(m_sentence); // an open example stays on top
}

void DeckInfo::onRow(rt::MouseEvent& event) {
    // The end of a drag can arrive as a click on a row, so the scroller is asked whether it was a
    // tap.
    if (isDisposed() || (m_scroller && !SettingTouchScroll::isTap(*m_scroller))) return;
    for (const auto& row : m_rows) {
        if (row.get() != event.currentTarget()) continue;
        m_sentence = std::make_shared<SentenceView>(row->data());
        // The panel's own offset is cancelled: at y 1206 the view gets -1206 and lands at 0 in the
        // coordinates the panel is placed in.
        m_sentence->setY(-y()); // over the whole stage, wherever the panel stands
        addChild(m_sentence);
        return;
    }
}

// Each row loses its listener before it is disposed, and the list is emptied so that onRow()
// cannot match a row that is gone.
void DeckInfo::clearRows() {
    for (const auto& row : m_rows) {
        row->removeEventListener(rt::MouseEvent::CLICK, this, &DeckInfo::onRow);
        row->dispose();
    }
    m_rows.clear();
}

// The timer is stopped first so that no deck opens during the teardown. The slider, the example
// view, the rows and the scroller follow, all before the base class disposes the symbol they work
// on.
void DeckInfo::dispose() {
    if (isDisposed()) return;
    m_openLater.reset();
    m_moveBtn->removeEventListener(rt::MouseEvent::CLICK, this, &DeckInfo::onMove);
    for (const auto& button : m_decks.buttons()) button->removeEventListener(rt::MouseEvent::CLICK, this, &DeckInfo::onDeck);
    if (m_slider) m_slider->dispose();
    m_slider.reset();
    if (m_sentence) m_sentence->dispose();
    m_sentence.reset();
    clearRows();
    m_scroller.reset();
    SymbolView::dispose();
}

} // namespace zel
