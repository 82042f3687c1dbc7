/*
 * Fits one word record into a single line: the word, its pronunciation, its meaning and its word
 * class in capitals. The word class column is the fixed right edge: the word takes the width it
 * needs up to there, and the pronunciation gets the rest.
 */
#include "app/view/mypage/RowMasterCard.h"

#include "app/model/module/TfAsister.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

RowMasterCard::RowMasterCard() : Row(QStringLiteral("RowMasterCard")) {
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dicTf = part<rt::TextField>(QStringLiteral("dicTf"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_speechTf = part<rt::TextField>(QStringLiteral("speechTf"));
    for (const auto& field : {part<rt::TextField>(QStringLiteral("lessonNoTf")), m_engTf, m_korTf}) field->setMouseEnabled(false);
}

void RowMasterCard::setData(const std::any& record) {
    // The pointer form of any_cast gives null instead of throwing, so a record of another type
    // leaves the row unchanged.
    const auto* row = std::any_cast<korvane7::JsonReader>(&record);
    if (!row) return;
    // The word as wide as its text, at most to the word-class column; a longer one is set smaller.
    const double widest = m_speechTf->x() - m_engTf->x() - PAD;
    const QString eng = (*row)[QStringLiteral("Eng")].asText();
    m_engTf->setText(eng);
    if (m_engTf->textWidth() + PAD > widest) {
        m_engTf->setWidth(widest);
        TfAsister::sizeDown(*m_engTf, eng);
    }
    // Measured again after any shrinking. With the word at x 20, the class at 300 and a PAD of 10,
    // a text 100 wide gets 110, and the pronunciation starts at 130 with 170 left.
    m_engTf->setWidth(std::min(widest, m_engTf->textWidth() + PAD));
    m_dicTf->setText((*row)[QStringLiteral("Diction")].asText());
    m_dicTf->setX(m_engTf->x() + m_engTf->width());
    // The pronunciation takes what is left before the word class, and hides when nothing is.
    m_dicTf->setWidth(std::max(0.0, m_speechTf->x() - m_dicTf->x()));
    // An overhang of up to 2 is still shown.
    m_dicTf->setVisible(m_dicTf->textWidth() <= m_dicTf->width() + 2);
    const QString kor = (*row)[QStringLiteral("Kor")].asText();
    m_korTf->setText(kor);
    if (m_korTf->textWidth() > m_korTf->width()) TfAsister::sizeDown(*m_korTf, kor);
    m_speechTf->setText((*row)[QStringLiteral("Speech")].asText().toUpper());
}

void RowMasterCard::makeTopLine() {
    auto line = rt::SymbolLibrary::instance().create(QStringLiteral("MasterCardLine"));
    line->setName(QStringLiteral("topLine"));
    line->setPosition(LINE_FROM, 0);
    line->setWidth(LINE_TO - LINE_FROM);
    addChild(line);
}

} // namespace zel
