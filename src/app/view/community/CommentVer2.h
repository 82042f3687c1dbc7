#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/common/Row.h"

#include <QList>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

class Cha;
class DotMenu;
class LevelStone;

// One comment of the post view: writer's avatar (masked), nickname and level line, date and the
// whole text; a text of two lines or more grows the row. Its menu button sends "EVENT_ROW_MENU"
// with edit and delete for the member's own comment, report for others'.
class CommentVer2 : public Row {
public:
    static inline const QString SYMBOL = QStringLiteral("CommentVer2");
    static inline const QString FOR_ME = QStringLiteral("FOR_ME");
    static inline const QString FOR_YOU = QStringLiteral("FOR_YOU");

    CommentVer2();
    ~CommentVer2() override;

    void setData(const CommuListData& record);
    const CommuListData& data() const { return m_keepData; }
    double bgHeight() const;
    void dispose() override;

    const std::shared_ptr<rt::TextField>& contentTf() const { return m_contentTf; }

    const std::shared_ptr<DotMenu>& menu() const { return m_menu; }

private:
    void onMenu();
    void onDotMenuOk();
    void closeMenu();
    void onMember();

    CommuListData m_keepData;
    std::shared_ptr<rt::TextField> m_contentTf, m_dateTf, m_nickTf, m_lvTf;
    std::shared_ptr<rt::DisplayObject> m_bg, m_rowMenuBtn, m_memInfoBtn, m_cmtBtn, m_chaMask;
    std::shared_ptr<Cha> m_cha;
    QList<std::shared_ptr<LevelStone>> m_stones;
    std::shared_ptr<DotMenu> m_menu;
    bool m_listening = false;
};

} // namespace zel
