#pragma once

#include "app/view/kit/SymbolView.h"

#include <QHash>
#include <QList>
#include <memory>

namespace rt {
class MouseEvent;
class SimpleButton;
class TextField;
}

namespace zel {

// The community's top bar: the title, back, the five lists (board, own posts, own comments, liked
// posts, friends) and the write button. One click listener serves every button. Every button but
// back asks the daily lock first; a refused tap changes nothing. The list button tapped keeps its
// highlighted look, the others return to their normal look. A guest's write button asks to sign up.
class CommunityMenuMobile : public SymbolView {
public:
    CommunityMenuMobile();

    void requestChangeTitle(const QString& title);
    void dispose() override;

    const std::shared_ptr<rt::TextField>& titleTf() const { return m_titleTf; }
    // The list button now highlighted (null before any).
    const std::shared_ptr<rt::SimpleButton>& selected() const { return m_selected; }

private:
    struct Entry {
        QString title;
        QString event;
    };
    void onClick(rt::MouseEvent& event);
    void highlight(const std::shared_ptr<rt::SimpleButton>& button);

    std::shared_ptr<rt::TextField> m_titleTf;
    std::shared_ptr<rt::SimpleButton> m_prevMenu;
    std::shared_ptr<rt::SimpleButton> m_newBtn;
    QList<std::shared_ptr<rt::SimpleButton>> m_listButtons;
    QHash<const rt::DisplayObject*, Entry> m_entries;
    QHash<const rt::SimpleButton*, rt::DisplayObjectPtr> m_normalFaces;
    std::shared_ptr<rt::SimpleButton> m_selected;
};

} // namespace zel
