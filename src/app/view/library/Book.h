#pragma once

#include "app/view/kit/SymbolPartsOf.h"
#include "korvane7/data/JsonReader.h"
#include "runtime/display/Sprite.h"

namespace zel {

// The base of book rows (the phone's book grid and the desktop's book list): filled from one book
// row of the service with one of six colours. Each kind stands on a symbol, named after it until filled.
class Book : public rt::Sprite, public SymbolPartsOf {
public:
    static constexpr uint COLOURS = 6;

    // Fills the row; the base does nothing.
    virtual void setData(const korvane7::JsonReader& row, uint colour) {
        Q_UNUSED(row);
        Q_UNUSED(colour);
    }
    // Removes the row's children and takes it off its list; harmless when repeated.
    virtual void dispose();

protected:
    explicit Book(const QString& symbol) : SymbolPartsOf(*this, symbol) {}
};

} // namespace zel
