/*
 * Stands for one followed member in a friends list: the list fills it with setData, positions it
 * by its own rules and disposes it with the page. A click does not open anything here but sends
 * the member's index in an event.
 */
#pragma once

#include "app/view/common/Row.h"

#include <QList>
#include <memory>

namespace korvane7 {
class JsonReader;
}
namespace rt {
class Sprite;
class TextField;
}

namespace zel {

class Cha;
class LevelStone;

// One followed member: avatar, nickname, level line, rank and birth date as the service sends them;
// its button opens the member's card.
class FriendRow : public Row {
public:
    static inline const QString SYMBOL = QStringLiteral("FriendRow");

    FriendRow();
    ~FriendRow() override;

    void setData(const korvane7::JsonReader& row);
    const QString& memIdx() const { return m_memIdx; }
    // The background's height, or 0 without one; a stacked list uses it to place the next row.
    double rowHeight() const;
    void dispose() override;

    const std::shared_ptr<rt::TextField>& nickTf() const { return m_nickTf; }
    const std::shared_ptr<rt::TextField>& lvTf() const { return m_lvTf; }
    const std::shared_ptr<rt::TextField>& rankTf() const { return m_rankTf; }
    const std::shared_ptr<rt::TextField>& birthTf() const { return m_birthTf; }
    const QList<std::shared_ptr<LevelStone>>& stones() const { return m_stones; }

private:
    void onMember();

    std::shared_ptr<rt::TextField> m_nickTf, m_lvTf, m_rankTf, m_birthTf;
    std::shared_ptr<rt::DisplayObject> m_memInfoBtn, m_bg;
    // Holds the stones and the level text, so that they are placed as one line.
    std::shared_ptr<rt::Sprite> m_lvCon;
    std::shared_ptr<Cha> m_cha;
    QList<std::shared_ptr<LevelStone>> m_stones;
    // Empty until setData has run.
    QString m_memIdx;
    bool m_listening = false;
};

} // namespace zel
