#pragma once

#include "app/model/vo/WordCardData.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace rt {
class DisplayObject;
class EventDispatcher;
class SimpleButton;
} // namespace rt

namespace zel {

class RowDeckInfo;

// What the phone and the desktop deck contents panels share: their deck buttons with the chosen
// look (the pressed face as the normal and over face; the button's own faces back when another is
// chosen), the count lines, and a deck's rows, least recently studied first. The sort is done on
// the engine's own list, in place, so the engine sees that order too.
class DeckContents {
public:
    // The deck buttons in index order (deck0 first).
    void addButton(const std::shared_ptr<rt::SimpleButton>& button);
    const QList<std::shared_ptr<rt::SimpleButton>>& buttons() const { return m_buttons; }
    std::shared_ptr<rt::SimpleButton> buttonOf(const rt::EventDispatcher* target) const;

    // `button` becomes the chosen one (the one chosen before looks as drawn again).
    void choose(const std::shared_ptr<rt::SimpleButton>& button);
    // `button` is the chosen one, not shown as such yet (showChosen).
    void remember(const std::shared_ptr<rt::SimpleButton>& button) { m_chosen = button; }
    // Shows the chosen look on the chosen button again (the phone does so when its panel is up).
    void showChosen();
    const std::shared_ptr<rt::SimpleButton>& chosen() const { return m_chosen; }
    // The index text of a deck button's name ("deck3" -> "3").
    static QString indexOf(const rt::SimpleButton& button);

    // head + the deck's card count + "개".
    static QString countLine(const QString& head, const DeckPtr& deck);
    // The title line of an opened deck: "뉴 데크 단어: 12개", "3번 데크 단어: 4개".
    static QString titleLine(const QString& deckCode);
    // One row per card of the deck, sorted oldest study first; meanings on every deck but N.
    static QList<std::shared_ptr<RowDeckInfo>> rowsOf(const QString& deckCode);

private:
    QList<std::shared_ptr<rt::SimpleButton>> m_buttons;
    QList<QPair<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>>> m_faces; // own up and over faces
    std::shared_ptr<rt::SimpleButton> m_chosen;
};

} // namespace zel
