/*
 * Shows the rows of one deck at a time inside a scroll pane. The constructor fills in the counts,
 * marks button 1 and starts a timer; the timer and the deck buttons both lead to openDeck(), which
 * swaps the rows, then tells the pane their number and resets it. A click on a row puts one
 * example view on the panel itself, outside the pane, so it does not move with the rows. Closing
 * the panel disposes it.
 */
#include "app/view/study/DeckInfoDesktop.h"

#include "app/consts/DeckType.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/ScrollPane.h"
#include "app/view/study/DeckInfo.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
// Index of the tenth button, "deck9"; the loop in the constructor gives it no listener.
constexpr int LONG_TERM_BUTTON = 9;
} // namespace

DeckInfoDesktop::DeckInfoDesktop() : SymbolView(QStringLiteral("DeckInfoDesktop")) {
    setX(AVATAR_CLEARANCE);
    for (int i = 0; i < DECK_BUTTONS; ++i) m_decks.addButton(part<rt::SimpleButton>(QStringLiteral("deck%1").arg(i)));
    m_closeBtn = part(QStringLiteral("closeBtn"));
    m_newTf = part<rt::TextField>(QStringLiteral("newTf"));
    m_deckTf = part<rt::TextField>(QStringLiteral("deckTf"));
    part<rt::TextField>(QStringLiteral("lessonNameTf"))->setText(QString());

    ScrollPane::Numbers numbers;
    // One scroll step is one line of the list.
    numbers.stepSize = LINE_HEIGHT;
    numbers.barPlace = {BAR_X, BAR_Y};
    numbers.trackLength = BAR_RANGE;
    numbers.barLook = 2;
    m_pane = std::make_shared<ScrollPane>(numbers, part(QStringLiteral("maskMc")));
    m_pane->setName(QStringLiteral("pane"));
    addChild(m_pane);

    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_newTf->setText(DeckContents::countLine(QStringLiteral("학습대기단어: "), ctrl.getDeck(DeckType::DECKN)));
    m_deckTf->setText(DeckContents::countLine(QStringLiteral("DECK1 단어: "), ctrl.getDeck(DeckType::DECK1)));
    m_newTf->setMouseEnabled(false);
    m_deckTf->setMouseEnabled(false);

    const auto& buttons = m_decks.buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (i == LONG_TERM_BUTTON) buttons[i]->setMouseEnabled(false);
        else buttons[i]->addEventListener(rt::MouseEvent::CLICK, this, &DeckInfoDesktop::onDeck);
    }
    m_closeBtn->addEventListener(rt::MouseEvent::CLICK, this, &DeckInfoDesktop::onClose);
    // Button 1 gets its chosen look at once, while its rows wait for the timer below.
    m_decks.choose(buttons.value(1));
    m_firstOpen = rt::TimerHandle::timeout(FIRST_OPEN_MS, [this] { openDeck(QStringLiteral("1")); }, this);
}

DeckInfoDesktop::~DeckInfoDesktop() = default;

void DeckInfoDesktop::onDeck(rt::MouseEvent& event) {
    if (isDisposed()) return;
    const auto pressed = m_decks.buttonOf(event.currentTarget());
    if (!pressed) return;
    m_decks.choose(pressed);
    openDeck(DeckContents::indexOf(*pressed));
}

void DeckInfoDesktop::openDeck(const QString& index) {
    if (isDisposed()) return;
    // A deck picked within the first 1000 ms cancels the timed opening, which would otherwise
    // replace it with deck 1.
    m_firstOpen.reset();
    m_openIndex = index;
    const QString code = DeckType::getDeckNameAt(index);
    clearRows();
    m_deckTf->setText(DeckContents::titleLine(code));
    // From now on the waiting-words line is the new deck's button.
    const auto& newBtn = m_decks.buttons().first();
    // Only the horizontal place and the width are taken from the text line; the button keeps its
    // own height on the panel.
    newBtn->setX(m_newTf->x());
    newBtn->setWidth(m_newTf->width());
    double y = ROW_TOP;
    for (const auto& row : DeckContents::rowsOf(code)) {
        // The first row stands at y 339 and each next one a rowHeight() lower, in the coordinates
        // of the pane's content.
        row->setPosition(ROW_X, y);
        y += RowDeckInfo::rowHeight();
        row->addEventListener(rt::MouseEvent::CLICK, this, &DeckInfoDesktop::onRow);
        m_pane->content()->addChild(row);
        m_rows.append(row);
    }
    // The pane is given the row count only after the new rows are in its content, and is then
    // reset so that the scroll state of the previous deck does not carry over. An empty deck
    // passes 0.
    m_pane->setRows(int(m_rows.size()));
    m_pane->reset();
    if (m_sentence && m_sentence->parent()) addChild(m_sentence); // an open example stays on top
}

void DeckInfoDesktop::scrollEH(int delta) {
    if (!isDisposed()) m_pane->scrollEH(delta);
}

void DeckInfoDesktop::onRow(rt::MouseEvent& event) {
    if (isDisposed()) return;
    for (const auto& row : m_rows) {
        if (row.get() != event.currentTarget()) continue;
        // Only one example view is kept: the previous one is disposed before the new one takes its
        // place.
        if (m_sentence) m_sentence->dispose();
        m_sentence = std::make_shared<SentenceView>(row->data());
        // The panel's shift is taken off again: 890 - 50 = 840 inside the panel, which stands at x
        // 50, gives 890 outside it.
        m_sentence->setPosition(SENTENCE_X - AVATAR_CLEARANCE, SENTENCE_Y);
        addChild(m_sentence);
        return;
    }
}

void DeckInfoDesktop::onClose(rt::MouseEvent&) { dispose(); }

// Also called from dispose(), where it has to run before the pane that holds the rows is disposed.
void DeckInfoDesktop::clearRows() {
    for (const auto& row : m_rows) {
        row->removeEventListener(rt::MouseEvent::CLICK, this, &DeckInfoDesktop::onRow);
        row->dispose();
    }
    m_rows.clear();
}

// The guard lets this be called again after the close button has already disposed the panel. The
// timer is stopped first, so the delayed opening cannot reach a pane that is gone.
void DeckInfoDesktop::dispose() {
    if (isDisposed()) return;
    m_firstOpen.reset();
    for (const auto& button : m_decks.buttons())
        button->removeEventListener(rt::MouseEvent::CLICK, this, &DeckInfoDesktop::onDeck);
    m_closeBtn->removeEventListener(rt::MouseEvent::CLICK, this, &DeckInfoDesktop::onClose);
    if (m_sentence) m_sentence->dispose();
    m_sentence.reset();
    clearRows();
    m_pane->dispose();
    SymbolView::dispose();
}

} // namespace zel
