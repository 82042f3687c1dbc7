/*
 * Shows a notice as a closed line and, when told to, opens its text on a panel below. setData
 * fills the line and keeps the text aside; a tap on the line or the panel sends ROW_CHANGE up to
 * the page, which answers by calling changeState. open and close then change the real height of
 * the row, while m_closedHeight keeps the height measured at construction as the base for placing
 * things.
 */
#include "app/view/mypage/RowNotice.h"

#include "korvane7/data/JsonReader.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"

namespace zel {

RowNotice::RowNotice() : Row(QStringLiteral("RowNotice")) {
    m_titleTf = part<rt::TextField>(QStringLiteral("titleTf"));
    m_dateTf = part<rt::TextField>(QStringLiteral("dateTf"));
    m_contentsTf = part<rt::TextField>(QStringLiteral("contentsTf"));
    m_iconMc = part<rt::MovieClip>(QStringLiteral("iconMc"));
    m_clickBtn = part(QStringLiteral("clickBtn"));
    // Measured before any notice text is set, because the height grows once the row is open.
    m_closedHeight = height();
}

RowNotice::~RowNotice() = default;

QString RowNotice::shownTitle(const QString& title) {
    if (title.size() <= TITLE_MAX) return title;
    // A title of 23 characters stays whole; one of 24 becomes its first 22 and three dots.
    return title.left(TITLE_MAX - 1) + QStringLiteral("...");
}

void RowNotice::setData(const std::any& record) {
    const auto* row = std::any_cast<korvane7::JsonReader>(&record);
    if (!row) return;
    m_isNew = (*row)[QStringLiteral("IsNew")].asText() == QLatin1String("1");
    m_content = (*row)[QStringLiteral("Content")].asText();

    m_titleTf->setText(shownTitle((*row)[QStringLiteral("Title")].asText()));
    m_titleTf->setWidth(m_titleTf->textWidth() + PAD);
    // Ten characters hold a day written as yyyy-MM-dd; whatever follows is cut, and a shorter text
    // stays whole.
    m_dateTf->setText((*row)[QStringLiteral("RegDt")].asText().left(10));
    m_dateTf->setWidth(m_dateTf->textWidth() + PAD);
    // Right after the title, the one line centred on the row beside the mark, or under the title
    // where the row has no room left.
    const double after = m_titleTf->x() + m_titleTf->width();
    // With the title ending at 490 and a date 110 wide, the date ends at 600 and stays on the
    // line; from a title ending at 650 it would reach 760 and goes below. Ending exactly on
    // RIGHT_EDGE still fits.
    if (after + m_dateTf->width() <= RIGHT_EDGE) {
        m_titleTf->setY((m_closedHeight - m_titleTf->height()) / 2);
        m_dateTf->setX(after);
        // Centred on the title rather than on the row, so that the two fields may differ in
        // height.
        m_dateTf->setY(m_titleTf->y() + (m_titleTf->height() - m_dateTf->height()) / 2);
    } else {
        // Here just x changes; both fields keep the y they have.
        m_dateTf->setX(m_titleTf->x());
    }
    showIcon();

    for (const auto& field : {m_titleTf, m_dateTf, m_contentsTf}) field->setMouseEnabled(false);
    m_iconMc->setMouseEnabled(false);
    m_iconMc->setMouseChildren(false);
    if (!m_listening) m_clickBtn->addEventListener(rt::MouseEvent::CLICK, this, &RowNotice::onTap);
    m_listening = true;
}

void RowNotice::showIcon() {
    // A new notice shows frame 1 whether it is open or closed; for the others frame 3 means open
    // and frame 2 closed.
    if (m_isNew) m_iconMc->gotoAndStop(1);
    else m_iconMc->gotoAndStop(m_isOpen ? 3 : 2);
}

void RowNotice::onTap() { setState(); }

// The event bubbles and the row does not change by itself: nothing opens until the page calls
// changeState.
void RowNotice::setState() { dispatchEvent(ROW_CHANGE, true); }

void RowNotice::changeState() {
    if (m_isOpen) close();
    else open();
}

// Makes a new panel on each call, so it must run on a closed row; changeState sees to that.
void RowNotice::open() {
    m_isOpen = true;
    m_contentsTf->setY(m_closedHeight + CONTENT_GAP);
    m_contentsTf->setWidth(CONTENT_WIDTH);
    // The service's text in the escaped subset: line breaks, bold and colour; any other markup shows as text.
    m_contentsTf->setHtmlText(m_content);
    // The text height depends on the wrapping, so it is read after both the width and the text are
    // set.
    m_contentsTf->setHeight(m_contentsTf->textHeight() + PAD);

    m_panel = rt::SymbolLibrary::instance().create(QStringLiteral("NoticePanel"));
    m_panel->setName(QStringLiteral("contentPanel"));
    m_panel->setPosition(0, m_contentsTf->y() - CONTENT_GAP);
    m_panel->setWidth(PANEL_WIDTH);
    // A text 200 high gives a field of 210 and a panel of 250: 30 above the text, 210 for it and
    // 10 below.
    m_panel->setHeight(m_contentsTf->height() + PANEL_EXTRA);
    m_panel->addEventListener(rt::MouseEvent::CLICK, this, &RowNotice::onTap);
    // Takes the index of the text field, which puts the panel right beneath the text.
    addChildAt(m_panel, getChildIndex(m_contentsTf.get()));
    showIcon();
}

void RowNotice::close() {
    m_isOpen = false;
    m_contentsTf->setText(QStringLiteral(""));
    // The empty field goes back to the top and is made small, so that it no longer stretches the
    // row below its closed box.
    m_contentsTf->setY(0);
    m_contentsTf->setWidth(100);
    m_contentsTf->setHeight(10);
    if (m_panel) {
        m_panel->removeEventListener(rt::MouseEvent::CLICK, this, &RowNotice::onTap);
        if (m_panel->parent()) removeChild(m_panel.get());
        m_panel.reset();
    }
    showIcon();
}

void RowNotice::dispose() {
    if (m_listening) m_clickBtn->removeEventListener(rt::MouseEvent::CLICK, this, &RowNotice::onTap);
    m_listening = false;
    // A row disposed while open still has its panel listening, so that listener is taken off as
    // well.
    if (m_panel) m_panel->removeEventListener(rt::MouseEvent::CLICK, this, &RowNotice::onTap);
    m_panel.reset();
    Row::dispose();
}

} // namespace zel
