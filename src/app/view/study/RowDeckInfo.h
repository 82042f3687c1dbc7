#pragma once

#include "app/model/vo/WordCardData.h"
#include "app/view/kit/SymbolView.h"

#include <memory>

namespace rt {
class TextField;
} // namespace rt

namespace zel {

// One word of the deck contents list: the word, its pronunciation right after it, its meaning
// (left as drawn for new cards), its word class and the pin mark of a pinned card. Each form draws
// its own row; rows stand one row height apart.
class RowDeckInfo : public SymbolView {
public:
    static constexpr double HEIGHT = 112;
    static constexpr double HEIGHT_DESKTOP = 55.7;
    static double rowHeight();

    RowDeckInfo();
    void setData(const WordCardPtr& card, bool showMeaning = true);
    const WordCardPtr& data() const { return m_data; }

private:
    WordCardPtr m_data;
    std::shared_ptr<rt::TextField> m_engTf, m_dictionTf, m_korTf, m_wordClassTf;
    std::shared_ptr<rt::DisplayObject> m_pinMc;
};

} // namespace zel
