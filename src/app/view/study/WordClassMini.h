#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/display/TextField.h"

namespace zel {

// The one-letter part-of-speech mark of a word ("명").
class WordClassMini : public SymbolView {
public:
    WordClassMini();
    void setData(const QString& code);
    QString text() const { return m_tf->text(); }

private:
    std::shared_ptr<rt::TextField> m_tf;
};

} // namespace zel
