/*
 * Keeps the deck buttons and their original faces in two parallel lists, and builds the texts and
 * rows for a deck looked up by its code. The panels register their buttons first, as choose()
 * finds the faces to restore by the button's position in the list.
 */
#include "app/view/study/DeckContents.h"

#include "app/consts/DeckType.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/Flow.h"
#include "app/view/study/DeckInfo.h"
#include "runtime/display/SimpleButton.h"

#include <algorithm>

namespace zel {

void DeckContents::addButton(const std::shared_ptr<rt::SimpleButton>& button) {
    m_buttons.append(button);
    m_faces.append({button->upState(), button->overState()});
}

std::shared_ptr<rt::SimpleButton> DeckContents::buttonOf(const rt::EventDispatcher* target) const {
    for (const auto& button : m_buttons)
        if (button.get() == target) return button;
    return nullptr;
}

void DeckContents::choose(const std::shared_ptr<rt::SimpleButton>& button) {
    const qsizetype before = m_buttons.indexOf(m_chosen);
    // Nothing is restored when no registered button was chosen before (index -1) or when the same
    // button is pressed again.
    if (before >= 0 && m_chosen != button) {
        m_chosen->setUpState(m_faces[before].first);
        m_chosen->setOverState(m_faces[before].second);
    }
    m_chosen = button;
    showChosen();
}

void DeckContents::showChosen() {
    if (!m_chosen) return;
    m_chosen->setUpState(m_chosen->downState());
    m_chosen->setOverState(m_chosen->downState());
}

// Takes the one character after the four letters of "deck", so it only suits one-digit names:
// "deck7" gives "7".
QString DeckContents::indexOf(const rt::SimpleButton& button) { return button.name().mid(4, 1); }

// A deck that is not there counts as 0 cards.
QString DeckContents::countLine(const QString& head, const DeckPtr& deck) {
    return head + QString::number(deck ? deck->size() : 0) + QStringLiteral("개");
}

QString DeckContents::titleLine(const QString& deckCode) {
    return countLine(DeckType::getDeckTextFieldName(deckCode) + QStringLiteral(" 단어: "), ZelCtrl::gi().getDeck(deckCode));
}

QList<std::shared_ptr<RowDeckInfo>> DeckContents::rowsOf(const QString& deckCode) {
    QList<std::shared_ptr<RowDeckInfo>> rows;
    const DeckPtr deck = ZelCtrl::gi().getDeck(deckCode);
    if (!deck) return rows;
    // The sort is stable, so cards that compare equal keep their order from one opening to the
    // next.
    std::stable_sort(deck->begin(), deck->end(), Flow::orderByLastStudy);
    for (const WordCardPtr& card : std::as_const(*deck)) {
        auto row = std::make_shared<RowDeckInfo>();
        row->setName(QStringLiteral("row%1").arg(rows.size()));
        row->setData(card, deckCode != DeckType::DECKN);
        rows.append(row);
    }
    return rows;
}

} // namespace zel
