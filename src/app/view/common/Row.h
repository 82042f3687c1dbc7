#pragma once

#include "app/view/kit/SymbolView.h"
#include "korvane7/viewComponent/Section.h"

#include <QString>
#include <any>

namespace zel {

// The base of list rows that their owner fills from a reply record: subclasses fill themselves in
// setData and may extend dispose. A row that stands on a symbol names it and finds its parts by name
// (part<T>(), ViewPartError naming the symbol and the part when it is missing).
class Row : public korvane7::Section, public SymbolPartsOf {
public:
    Row() : SymbolPartsOf(static_cast<rt::DisplayObjectContainer&>(*this)) {}

    // Fills the row from its record; the base does nothing.
    virtual void setData(const std::any& record);
    // Removes the row's children and takes it off its list; harmless when repeated.
    void dispose() override;

protected:
    // Builds the row's symbol into it (ViewPartError when there is none).
    explicit Row(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
};

} // namespace zel
