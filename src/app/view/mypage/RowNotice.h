#pragma once

#include "app/view/common/Row.h"

#include <QString>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

// One notice: its title (cut to 22 characters and "..." past 23), date and mark; a tap opens its
// text under the row on a light panel and a second tap (on the row or the panel) closes it. The row
// asks its page to toggle it (ROW_CHANGE), so the page can tell a tap from the end of a drag.
class RowNotice : public Row {
public:
    static inline const QString ROW_CHANGE = QStringLiteral("ROW_CHANGE");
    static constexpr int TITLE_MAX = 23;
    static constexpr double PAD = 10;
    static constexpr double CONTENT_GAP = 30;
    static constexpr double CONTENT_WIDTH = 690;
    static constexpr double PANEL_WIDTH = 750;
    static constexpr double PANEL_EXTRA = 40;
    // The date wraps under the title when it would pass this x.
    static constexpr double RIGHT_EDGE = 720;

    RowNotice();
    ~RowNotice() override;

    // The record is a notice row of the service (korvane7::JsonReader).
    void setData(const std::any& record) override;
    // Asks the page to toggle this row.
    void setState();
    // Opens a closed row, closes an open one.
    void changeState();
    void dispose() override;

    bool isOpen() const { return m_isOpen; }
    bool isNew() const { return m_isNew; }
    const QString& content() const { return m_content; }
    // The height of the row when closed (its drawn box).
    double closedHeight() const { return m_closedHeight; }

    // The title as shown: whole up to 23 characters, else the first 22 and "...".
    static QString shownTitle(const QString& title);

private:
    void onTap();
    void open();
    void close();
    void showIcon();

    std::shared_ptr<rt::TextField> m_titleTf;
    std::shared_ptr<rt::TextField> m_dateTf;
    std::shared_ptr<rt::TextField> m_contentsTf;
    std::shared_ptr<rt::MovieClip> m_iconMc;
    std::shared_ptr<rt::DisplayObject> m_clickBtn;
    std::shared_ptr<rt::DisplayObject> m_panel;
    QString m_content;
    double m_closedHeight = 0;
    bool m_isOpen = false;
    bool m_isNew = false;
    bool m_listening = false;
};

} // namespace zel
