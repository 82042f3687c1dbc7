#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>

namespace korvane7 {
class JsonReader;
}
namespace rt {
class MovieClip;
class Sprite;
class TextField;
}

namespace zel {

// One of the member's earlier card error reports: a one-line summary with its date, and on a tap
// (ROW_CHANGE, which the page answers with chageState) the whole report with the service's answer
// below it on a tinted band. The texts are the member's and the service's: they are shown escaped.
class RowReport : public SymbolView {
public:
    static inline const QString ROW_CHANGE = QStringLiteral("ROW_CHANGE");
    static inline const QString ANSWERED = QStringLiteral("[답변완료] ");
    static constexpr int SUMMARY_MAX = 23;
    static constexpr double CLOSED_HEIGHT = 96;
    static constexpr double OPEN_GAP = 30;
    static constexpr double OPEN_WIDTH = 690;
    static constexpr quint32 OPEN_COLOUR = 0xF0F0EF;

    RowReport();

    void setData(const korvane7::JsonReader& row);
    void chageState();
    bool isOpen() const { return m_isOpen; }
    // The row's height now: closed, or down to the bottom of its open band.
    double rowHeight() const;
    void dispose() override;

    // The report text of a stored report: what follows the first "|" (the card's index goes before it).
    static QString reportText(const QString& content);
    // The summary line: the answered mark, then the text, cut to 22 characters and "..." past 23.
    static QString summary(const QString& text, bool answered);
    // Plain text made safe for the field's markup: entities for & < > " and <br> for line breaks.
    static QString escapedHtml(const QString& text);

    const std::shared_ptr<rt::TextField>& titleTf() const { return m_titleTf; }
    const std::shared_ptr<rt::TextField>& contentsTf() const { return m_contentsTf; }
    const QString& expandedText() const { return m_expanded; }

private:
    void onTap();

    std::shared_ptr<rt::TextField> m_titleTf;
    std::shared_ptr<rt::TextField> m_dateTf;
    std::shared_ptr<rt::TextField> m_contentsTf;
    std::shared_ptr<rt::MovieClip> m_iconMc;
    std::shared_ptr<rt::DisplayObject> m_clickBtn;
    std::shared_ptr<rt::Sprite> m_openBg;
    QString m_expanded;
    bool m_isOpen = false;
};

} // namespace zel
