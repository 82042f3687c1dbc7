#pragma once

#include "app/view/kit/SymbolView.h"

namespace korvane7 {
class JsonReader;
}
namespace rt {
class TextField;
}

namespace zel {

// One card of the desktop my-lists page: the writer's nickname, the date as the service writes it
// and the text (its first four stored lines and "..." when it needs four lines or more). A click
// opens the post the card stands for: for a comment, the post it belongs to.
//
// Events, bubbling: the plain "EVENT_KEEP_MYROW" (the list keeps the card), then COMMU_CUSTOM_EVENT
// with EVENT_GO_VIEW and a record that holds only the board index.
class MyListRow : public SymbolView {
public:
    static inline const QString SYMBOL = QStringLiteral("MyListRow");
    static inline const QString MORE = QStringLiteral("...");
    static constexpr int PREVIEW_LINES = 4;

    MyListRow();
    ~MyListRow() override;

    void setData(const korvane7::JsonReader& row);
    // The post a click opens.
    const QString& bIdx() const { return m_bIdx; }
    void dispose() override;

    const std::shared_ptr<rt::TextField>& contentTf() const { return m_contentTf; }

private:
    void onView();

    std::shared_ptr<rt::TextField> m_nickTf, m_dateTf, m_contentTf;
    std::shared_ptr<rt::DisplayObject> m_goViewBtn;
    QString m_bIdx;
    bool m_listening = false;
};

} // namespace zel
