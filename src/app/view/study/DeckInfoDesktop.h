#pragma once

#include "app/view/kit/SymbolView.h"
#include "app/view/study/DeckContents.h"
#include "runtime/core/TimerHandle.h"

#include <QList>
#include <memory>

namespace rt {
class MouseEvent;
class TextField;
} // namespace rt

namespace zel {

class RowDeckInfo;
class ScrollPane;
class SentenceView;

// The desktop deck contents panel over the wave-ready panel: the decks N and D1 to D8 to pick (the
// L1 button takes no clicks), the chosen deck's cards as rows, least recently studied first, moved
// row by row by the wheel (from 5 rows on) and by the scroll bar; a row's click shows its example
// sentences beside the panel. Deck D1 opens 1000 ms after the panel is built unless a deck was
// picked before. The close button closes it.
class DeckInfoDesktop : public SymbolView {
public:
    static constexpr int DECK_BUTTONS = 10;
    static constexpr int FIRST_OPEN_MS = 1000;
    static constexpr double LINE_HEIGHT = 55.7;
    static constexpr double ROW_X = 287;
    static constexpr double ROW_TOP = 339;
    static constexpr double BAR_X = 827, BAR_Y = 346, BAR_RANGE = 370;
    static constexpr double SENTENCE_X = 890, SENTENCE_Y = 332;
    // The drawn panel would reach over the study screen's avatar: it stands this much further right,
    // its parts at their places within it; the sentences keep their place on the stage, which the
    // panel's shift would push past its right edge.
    static constexpr double AVATAR_CLEARANCE = 50;

    DeckInfoDesktop();
    ~DeckInfoDesktop() override;

    // One wheel turn.
    void scrollEH(int delta);
    void dispose() override;

    const QList<std::shared_ptr<RowDeckInfo>>& rows() const { return m_rows; }
    const QString& openIndex() const { return m_openIndex; }
    const std::shared_ptr<ScrollPane>& pane() const { return m_pane; }
    const std::shared_ptr<SentenceView>& sentenceView() const { return m_sentence; }
    bool isFirstOpenPending() const { return m_firstOpen.isActive(); }

private:
    void onDeck(rt::MouseEvent& event);
    void onClose(rt::MouseEvent& event);
    void onRow(rt::MouseEvent& event);
    void openDeck(const QString& index);
    void clearRows();

    DeckContents m_decks;
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<rt::TextField> m_newTf, m_deckTf;
    std::shared_ptr<ScrollPane> m_pane;
    QList<std::shared_ptr<RowDeckInfo>> m_rows;
    QString m_openIndex;
    rt::TimerHandle m_firstOpen;
    std::shared_ptr<SentenceView> m_sentence;
};

} // namespace zel
