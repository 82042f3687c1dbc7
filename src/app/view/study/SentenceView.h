#pragma once

#include "app/model/vo/WordCardData.h"
#include "app/view/kit/SymbolView.h"

#include <QList>
#include <QPair>
#include <memory>

namespace rt {
class MouseEvent;
} // namespace rt

namespace zel {

// A word's example sentences over the deck panel: the English lines with their target words in
// colour (the brackets that mark them are not shown) and the Korean lines below; the body stretches
// to hold both. The close button closes it. On the phone it covers the stage; on the desktop it is
// a box beside the deck contents panel.
class SentenceView : public SymbolView {
public:
    static constexpr quint32 TARGET_COLOUR = 0xF97258;

    explicit SentenceView(const WordCardPtr& card);
    void dispose() override;

    // The shown text of a marked example ("^" a line break, brackets dropped) and the spans of the
    // words that stood in brackets, as (begin, end) in the shown text. An unpaired "(" colours nothing.
    struct Marked {
        QString text;
        QList<QPair<int, int>> targets;
    };
    static Marked markTargets(const QString& example);

private:
    void onClose(rt::MouseEvent& event);
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
};

} // namespace zel
