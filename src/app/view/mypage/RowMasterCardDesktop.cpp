#include "app/view/mypage/RowMasterCardDesktop.h"

#include "app/model/module/TfAsister.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

RowMasterCardDesktop::RowMasterCardDesktop() : Row(QStringLiteral("RowMasterCardDesktop")) {
    m_idxTf = part<rt::TextField>(QStringLiteral("idxTf"));
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_right = m_korTf->x() + m_korTf->width();
    for (const auto& field : {m_idxTf, m_engTf, m_korTf}) field->setMouseEnabled(false);
}

void RowMasterCardDesktop::setData(const korvane7::JsonReader& word, int index) {
    m_idxTf->setText(QString::number(index + 1));
    // The word as wide as its text; one too long for half the line is set smaller.
    const double widest = (m_right - m_engTf->x()) / 2;
    const QString eng = word[QStringLiteral("Eng")].asText();
    m_engTf->setText(eng);
    if (m_engTf->textWidth() + PAD > widest) {
        m_engTf->setWidth(widest);
        TfAsister::sizeDown(*m_engTf, eng);
    }
    m_engTf->setWidth(std::min(widest, m_engTf->textWidth() + PAD));
    // The meaning right after it, in what is left of the line.
    m_korTf->setX(m_engTf->x() + m_engTf->width());
    m_korTf->setWidth(m_right - m_korTf->x());
    const QString kor = word[QStringLiteral("Kor")].asText();
    m_korTf->setText(kor);
    if (m_korTf->textWidth() > m_korTf->width()) TfAsister::sizeDown(*m_korTf, kor);
}

} // namespace zel
