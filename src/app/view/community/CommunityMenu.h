#pragma once

#include "app/view/kit/SymbolView.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class Event;
}

namespace zel {

// The desktop community's menu bar: back, the board, the member's posts, comments and liked posts,
// and the friends. A click asks the daily study gate first (a refusal has shown its popup and
// nothing goes up), then sends its page event (COMMU_CUSTOM_EVENT, no payload).
class CommunityMenu : public SymbolView {
public:
    CommunityMenu();
    ~CommunityMenu() override;

    void dispose() override;

private:
    struct Entry {
        std::shared_ptr<rt::DisplayObject> button;
        QString event;
    };

    void onClick(rt::Event& event);

    QList<Entry> m_entries;
};

} // namespace zel
