#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// The small number badge of a choice row ("1" to "4"); shown only on a desktop platform, where the
// digit keys pick the rows.
class RowChoiceNumIcon : public SymbolView {
public:
    explicit RowChoiceNumIcon(const QString& symbol = QStringLiteral("RowChoiceNumIcon"));
    void setNumber(uint n);
    void setMode(const QString& mode);

    const std::shared_ptr<rt::MovieClip>& bg() const { return m_bg; }
    const std::shared_ptr<rt::TextField>& tf() const { return m_tf; }

private:
    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::TextField> m_tf;
};

} // namespace zel
