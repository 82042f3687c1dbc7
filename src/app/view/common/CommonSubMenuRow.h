#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>

namespace rt {
class Shape;
class TextField;
}

namespace zel {

// One entry of the action sheet: its text, and a separator line at its top for every entry but the
// first.
class CommonSubMenuRow : public SymbolView {
public:
    static constexpr quint32 LINE_COLOUR = 0x999999;
    static constexpr double LINE_FROM_X = 23.2;
    static constexpr double LINE_TO_X = 726.85;

    CommonSubMenuRow();

    void setData(const QString& text);
    // The entry's text as given (the choice the sheet reports).
    const QString& text() const { return m_text; }
    void makeTopLine();
    void dispose() override;

    const std::shared_ptr<rt::TextField>& tf() const { return m_tf; }
    const std::shared_ptr<rt::Shape>& topLine() const { return m_topLine; }

private:
    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<rt::Shape> m_topLine;
    QString m_text;
};

} // namespace zel
