/*
 * Fills one line of the coin history from a JSON entry. The constructor gives the three texts the
 * same size and spacing, and setData writes them and shows or hides the band, whose visibility is
 * the only record of the shading.
 */
#include "app/view/shop/CoinInfoRow.h"

#include "app/model/module/TfAsister.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/TextField.h"

namespace zel {

CoinInfoRow::CoinInfoRow() : SymbolView(NAME) {
    m_bg = part(QStringLiteral("bg"));
    m_dateTf = part<rt::TextField>(QStringLiteral("dateTf"));
    m_coinTf = part<rt::TextField>(QStringLiteral("coinTf"));
    m_memoTf = part<rt::TextField>(QStringLiteral("memoTf"));
    m_bg->setVisible(false);
    // The loop runs over the addresses of the shared pointers, hence the double dereference.
    for (const auto* tf : {&m_dateTf, &m_coinTf, &m_memoTf})
        TfAsister::sizeAndLetterSpacing(**tf, TEXT_SIZE, TEXT_LETTER_SPACING);
}

CoinInfoRow::~CoinInfoRow() = default;

void CoinInfoRow::setData(const QJsonObject& entry, bool isShaded) {
    const korvane7::JsonReader row(entry);
    m_bg->setVisible(isShaded);
    m_dateTf->setText(row[QStringLiteral("RegDt")].asText());
    m_coinTf->setText(row[QStringLiteral("CoinUseNm")].asText());
    const QString memo = row[QStringLiteral("CoinHisNm")].asText();
    // Written before it is measured, because textWidth depends on the text now in the field.
    m_memoTf->setText(memo);
    // A purchase is written with the item's name, which may be long: it shrinks to its column.
    if (m_memoTf->textWidth() > m_memoTf->width()) TfAsister::sizeDown(*m_memoTf, memo);
}

bool CoinInfoRow::isShaded() const {
    return m_bg->visible();
}

} // namespace zel
