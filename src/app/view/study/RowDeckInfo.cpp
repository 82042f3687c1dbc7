/*
 * Lays out one word of a deck list from its card. ZelCtrl's isMobile picks both the symbol and the
 * row height, so drawing and spacing agree. setData() fits each field to its text from left to
 * right, as the pronunciation's place depends on the word's width.
 */
#include "app/view/study/RowDeckInfo.h"

#include "app/model/ZelCtrl.h"
#include "app/model/vo/WordClassData.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr double FIELD_PAD = 5;
} // namespace

double RowDeckInfo::rowHeight() { return ZelCtrl::gi().isMobile ? HEIGHT : HEIGHT_DESKTOP; }

RowDeckInfo::RowDeckInfo()
    : SymbolView(ZelCtrl::gi().isMobile ? QStringLiteral("RowDeckInfo") : QStringLiteral("RowDeckInfoDesktop")) {
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_wordClassTf = part<rt::TextField>(QStringLiteral("wordClassTf"));
    m_pinMc = part(QStringLiteral("pinMc"));
    for (const auto& field : {m_engTf, m_dictionTf, m_korTf, m_wordClassTf}) field->setMouseEnabled(false);
    m_pinMc->setVisible(false);
}

void RowDeckInfo::setData(const WordCardPtr& card, bool showMeaning) {
    m_data = card;
    // A null card is stored, but the texts stay as they were.
    if (!card) return;
    m_engTf->setText(card->eng);
    // The width must be fitted before the pronunciation is placed: with x 10 and a text width of
    // 80 the field becomes 85 wide, and the pronunciation starts at 95.
    m_engTf->setWidth(m_engTf->textWidth() + FIELD_PAD);
    m_dictionTf->setText(card->diction);
    m_dictionTf->setWidth(m_dictionTf->textWidth() + FIELD_PAD);
    m_dictionTf->setX(m_engTf->x() + m_engTf->width());
    if (showMeaning) {
        m_korTf->setText(card->kor);
        m_korTf->setWidth(m_korTf->textWidth() + FIELD_PAD);
    }
    m_wordClassTf->setText(WordClassData::getFull(card->speech));
    m_pinMc->setVisible(card->isPin());
}

} // namespace zel
