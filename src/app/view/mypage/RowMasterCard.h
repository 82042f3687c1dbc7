#pragma once

#include "app/view/common/Row.h"

#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// One mastered word under its lesson: the English word with its pronunciation after it, the Korean
// meaning and the word class in capitals; a thin line above every word but a lesson's first.
class RowMasterCard : public Row {
public:
    static constexpr double PAD = 10;
    static constexpr double LINE_FROM = 30;
    static constexpr double LINE_TO = 690;

    RowMasterCard();

    // The record is a word row of the service (korvane7::JsonReader).
    void setData(const std::any& record) override;
    void makeTopLine();

private:
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_dicTf;
    std::shared_ptr<rt::TextField> m_korTf;
    std::shared_ptr<rt::TextField> m_speechTf;
};

} // namespace zel
