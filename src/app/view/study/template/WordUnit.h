#pragma once

#include "app/view/kit/SymbolView.h"

#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// One word place of the sentence, hidden until its chunk is tapped.
class WordUnit : public SymbolView {
public:
    WordUnit();
    void setting(int size, double letterSpacing = 0, quint32 colour = 0);
    void setWord(const QString& word);
    void bracketColor(quint32 colour = 0xFFFFFF);
    QString getText() const;
    const QString& keepText() const { return m_keepText; }
    std::shared_ptr<rt::TextField> tf() const { return m_tf; }

private:
    void fitWidth();

    std::shared_ptr<rt::TextField> m_tf;
    QString m_keepText;
};

} // namespace zel
