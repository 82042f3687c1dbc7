#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/kit/SymbolView.h"

namespace zel {

// The desktop form's small menu of a post or a comment: edit, delete and close for the member's own
// item, report and close for someone else's. A choice disarms every button, records which one was
// chosen, tells its owner (a plain "EVENT_DOT_MENU_OK" on the menu itself) and closes the menu.
class DotMenu : public SymbolView {
public:
    static inline const QString FOR_ME = QStringLiteral("FOR_ME");
    static inline const QString FOR_YOU = QStringLiteral("FOR_YOU");
    static constexpr double WIDTH = 120;

    DotMenu();
    ~DotMenu() override;

    void openMenu(const QString& kind, const CommuListData& record);
    void dispose() override;

    bool isUpdateOk = false;
    bool isDeleteOk = false;
    bool isReportOk = false;
    const QString& kind() const { return m_kind; }
    const CommuListData& record() const { return m_record; }

private:
    void onBtn0() { onButton(0); }
    void onBtn1() { onButton(1); }
    void onBtn2() { onButton(2); }
    void onButton(int index);
    void disarm();

    std::shared_ptr<rt::DisplayObject> m_btn[3];
    QString m_kind;
    CommuListData m_record;
    bool m_armed = false;
};

} // namespace zel
