#pragma once

#include "app/view/kit/SymbolView.h"

#include <memory>

namespace zel {

// The review card's key help (desktop platform only): the keys the card takes, with a close button
// that removes the help for the rest of the card.
class ReviewKeyHelp : public SymbolView {
public:
    static inline const QString SYMBOL = QStringLiteral("ReviewKeyHelp");

    ReviewKeyHelp();
    void dispose() override;

private:
    void onClose();

    std::shared_ptr<rt::Sprite> m_closeBtn;
};

} // namespace zel
