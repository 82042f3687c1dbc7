/*
 * Shows one stored report as a summary line that can unfold into the full text. setData() prepares
 * both forms at once: the short line goes to the title field, and the full text waits in
 * m_expanded until the row opens. A tap only dispatches ROW_CHANGE; chageState() does the
 * switching, building the band when the row opens and removing it when it closes. rowHeight()
 * follows that state, so a list has to read it again after each change.
 */
#include "app/view/study/RowReport.h"

#include "korvane7/data/JsonReader.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace zel {

RowReport::RowReport() : SymbolView(QStringLiteral("RowReport")) {
    m_titleTf = part<rt::TextField>(QStringLiteral("titleTf"));
    m_dateTf = part<rt::TextField>(QStringLiteral("dateTf"));
    m_contentsTf = part<rt::TextField>(QStringLiteral("contentsTf"));
    m_iconMc = part<rt::MovieClip>(QStringLiteral("iconMc"));
    m_clickBtn = part(QStringLiteral("clickBtn"));
}

// "12|Wrong picture" gives "Wrong picture". Only the first bar splits, so later ones stay in the
// text.
QString RowReport::reportText(const QString& content) {
    const qsizetype bar = content.indexOf(QLatin1Char('|'));
    return bar < 0 ? content : content.mid(bar + 1);
}

QString RowReport::summary(const QString& text, bool answered) {
    // The mark goes on before the cut and counts towards the limit: its 7 characters leave 16 for
    // the text of an answered report.
    QString line = (answered ? ANSWERED : QString()) + text;
    // One line: a break in the report reads as a space here (the open row shows it as typed).
    for (const QChar brk : {QChar(u'\r'), QChar(u'\n')}) line.replace(brk, QLatin1Char(' '));
    // 23 characters stay whole; 24 are cut to 22 plus the dots.
    if (line.size() > SUMMARY_MAX) line = line.left(SUMMARY_MAX - 1) + QStringLiteral("...");
    return line;
}

QString RowReport::escapedHtml(const QString& text) {
    // Escaping comes first; done after the replacements it would turn the <br> tags into visible
    // text.
    QString html = text.toHtmlEscaped();
    // The pair goes before the single characters, or one Windows line break would become two.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

void RowReport::setData(const korvane7::JsonReader& row) {
    const QString text = reportText(row[QStringLiteral("Content")].asText(QString()));
    // The service's answer arrives in "Title"; an empty one means the report is not answered yet.
    const QString answer = row[QStringLiteral("Title")].asText(QString());
    const bool answered = !answer.isEmpty();

    m_titleTf->setText(summary(text, answered));
    m_titleTf->setWidth(m_titleTf->textWidth() + 10);
    // Keeps the first ten characters, the length of a date such as 2000-01-31.
    m_dateTf->setText(row[QStringLiteral("RegDt")].asText(QString()).left(10));
    m_dateTf->setWidth(m_dateTf->textWidth() + 10);
    // Needs the title's fitted width, so it follows the lines above.
    m_dateTf->setX(m_titleTf->x() + m_titleTf->width());
    m_expanded = answered ? text + QStringLiteral("\n\n =>\n") + answer : text;

    for (const auto& deaf : {std::static_pointer_cast<rt::DisplayObject>(m_titleTf), std::static_pointer_cast<rt::DisplayObject>(m_dateTf),
                             std::static_pointer_cast<rt::DisplayObject>(m_contentsTf)})
        std::static_pointer_cast<rt::TextField>(deaf)->setMouseEnabled(false);
    m_iconMc->setMouseEnabled(false);
    m_iconMc->setMouseChildren(false);
    m_iconMc->gotoAndStop(2);
    m_clickBtn->addEventListener(rt::MouseEvent::CLICK, this, &RowReport::onTap);
}

void RowReport::onTap() {
    if (!isDisposed()) dispatchEvent(ROW_CHANGE, true);
}

double RowReport::rowHeight() const {
    // The band starts at 96, right below the closed row. With a text height of 50 the field is 60
    // high and the band 100, so the open row measures 196.
    return m_isOpen && m_openBg ? m_openBg->y() + m_openBg->height() : CLOSED_HEIGHT;
}

void RowReport::chageState() {
    if (isDisposed()) return;
    m_isOpen = !m_isOpen;
    if (m_isOpen) {
        m_contentsTf->setY(CLOSED_HEIGHT + OPEN_GAP);
        // The width comes before the text and the text before the height, because wrapping at this
        // width decides textHeight().
        m_contentsTf->setWidth(OPEN_WIDTH);
        m_contentsTf->setHtmlText(escapedHtml(m_expanded));
        m_contentsTf->setHeight(m_contentsTf->textHeight() + 10);
        m_openBg = std::make_shared<rt::Sprite>();
        m_openBg->setName(QStringLiteral("openBg"));
        m_openBg->graphics().beginFill(OPEN_COLOUR);
        m_openBg->graphics().drawRect(0, 0, 750, m_contentsTf->height() + 40);
        m_openBg->graphics().endFill();
        m_openBg->setY(m_contentsTf->y() - OPEN_GAP);
        // The band lies below the closed row, so it needs its own listener for a tap there to
        // close the row.
        m_openBg->addEventListener(rt::MouseEvent::CLICK, this, &RowReport::onTap);
        // Inserted at the text field's own index, which pushes the field up one, so the band lies
        // behind the text.
        addChildAt(m_openBg, getChildIndex(m_contentsTf.get()));
        m_iconMc->gotoAndStop(3);
    } else {
        // The emptied field is moved up and shrunk, so it does not stretch the closed row's
        // bounds.
        m_contentsTf->setText(QString());
        m_contentsTf->setY(0);
        m_contentsTf->setWidth(100);
        m_contentsTf->setHeight(10);
        if (m_openBg) {
            m_openBg->removeEventListener(rt::MouseEvent::CLICK, this, &RowReport::onTap);
            removeChild(m_openBg);
        }
        m_openBg.reset();
        m_iconMc->gotoAndStop(2);
    }
}

void RowReport::dispose() {
    if (isDisposed()) return;
    m_clickBtn->removeEventListener(rt::MouseEvent::CLICK, this, &RowReport::onTap);
    // The band exists only while the row is open.
    if (m_openBg) m_openBg->removeEventListener(rt::MouseEvent::CLICK, this, &RowReport::onTap);
    m_openBg.reset();
    SymbolView::dispose();
}

} // namespace zel
