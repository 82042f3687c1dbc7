#pragma once

#include <QString>

namespace zel {

// One popup request, the body of BaseView::POPUP_OPEN: the text, one or two buttons, and what the
// shell does once the popup is confirmed.
class PopupData {
public:
    // After-codes.
    static constexpr uint NONE = 0;
    static constexpr uint GO_JOIN = 1;
    static constexpr uint APPLICATION_UPDATE = 2;
    static constexpr uint LOG_OVERLAP = 3;
    static constexpr uint GO_MAIN = 7;

    PopupData(uint afterCode, QString popupMsg, bool isTwoBtn = false)
        : afterCode(afterCode), popupMsg(std::move(popupMsg)), isTwoBtn(isTwoBtn) {}

    uint afterCode = NONE;
    QString popupMsg;
    bool isTwoBtn = false;
};

} // namespace zel
