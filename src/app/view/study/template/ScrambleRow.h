#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// One chunk tile of the sentence: `bg` stretched to the text, `tf` the chunk.
class ScrambleRow : public SymbolView {
public:
    static constexpr quint32 BRACKET_COLOUR = 0xFFF200;

    ScrambleRow();
    void setData(const QString& chunk);
    void bracketColor(quint32 colour = BRACKET_COLOUR);
    QString getText() const;
    uint idx = 0;
    std::shared_ptr<rt::TextField> tf() const { return m_tf; }
    double bgWidth() const;

private:
    void fitWidth();

    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<rt::DisplayObject> m_capL;
    std::shared_ptr<rt::DisplayObject> m_mid;
    std::shared_ptr<rt::DisplayObject> m_capR;
    QString m_shown;
};

} // namespace zel
