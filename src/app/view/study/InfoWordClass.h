#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/display/TextField.h"

#include <optional>

namespace zel {

// The full part-of-speech name of a word ("명사"); empty without a code.
class InfoWordClass : public SymbolView {
public:
    InfoWordClass();
    void setData(const std::optional<QString>& code = std::nullopt);
    QString text() const { return m_tf->text(); }

private:
    std::shared_ptr<rt::TextField> m_tf;
};

} // namespace zel
