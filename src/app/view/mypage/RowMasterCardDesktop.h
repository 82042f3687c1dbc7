#pragma once

#include "app/view/common/Row.h"
#include "korvane7/data/JsonReader.h"

#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// One mastered word under its lesson in the desktop list: its number, the English word as wide as
// its text, and the Korean meaning right after it. Nothing in it takes a click.
class RowMasterCardDesktop : public Row {
public:
    // The English field is as wide as its text plus this.
    static constexpr double PAD = 10;

    RowMasterCardDesktop();

    using Row::setData;
    // `index` counts from 0; the line shows it from 1.
    void setData(const korvane7::JsonReader& word, int index);

    const std::shared_ptr<rt::TextField>& engTf() const { return m_engTf; }
    const std::shared_ptr<rt::TextField>& korTf() const { return m_korTf; }

private:
    std::shared_ptr<rt::TextField> m_idxTf;
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_korTf;
    double m_right = 0; // where the meaning must end
};

} // namespace zel
