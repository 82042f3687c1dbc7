#pragma once

#include "app/view/kit/SymbolView.h"

#include <memory>

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

// One letter key of the on-screen keyboard: its letter in keyTf, its face in keyBg (frame 1
// standing, frame 2 pressed).
class KeyAlphabet : public SymbolView {
public:
    explicit KeyAlphabet(const QString& label = QStringLiteral("A"));

    void setKey(const QString& text);
    QString label() const;
    void down();
    void stand();
    bool isDown() const;
    void dispose() override;

private:
    std::shared_ptr<rt::TextField> m_keyTf;
    std::shared_ptr<rt::MovieClip> m_keyBg;
};

} // namespace zel
