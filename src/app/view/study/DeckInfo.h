#pragma once

#include "app/model/vo/WordCardData.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/study/DeckContents.h"
#include "app/view/study/RowDeckInfo.h"
#include "app/view/study/SentenceView.h"
#include "runtime/core/TimerHandle.h"

#include <QList>
#include <QPair>
#include <memory>

namespace korvane7 {
class Slider;
}
namespace rt {
class Event;
class MouseEvent;
class SimpleButton;
class Sprite;
class TextField;
class TouchScroller;
} // namespace rt

namespace zel {

// The wave-ready screen's deck contents panel: only its handle shows at the bottom; a tap on the
// handle slides it up, where the decks N and D1-D8 can be picked and the chosen deck's words scroll
// as rows (sorted in place by last study, as the engine then sees them). A tap on a row opens its
// example sentences; a drag through the list opens nothing.
class DeckInfo : public SymbolView {
public:
    static constexpr double DOWN_Y = 1206;
    static constexpr double UP_Y = 0;
    static constexpr int OPEN_DELAY_MS = 1000;

    DeckInfo();
    ~DeckInfo() override;
    void dispose() override;

    bool isUp() const { return m_isUp; }
    const QList<std::shared_ptr<RowDeckInfo>>& rows() const { return m_rows; }
    const QString& chosenIndex() const { return m_deckIndex; }
    const std::shared_ptr<SentenceView>& sentenceView() const { return m_sentence; }
    const std::shared_ptr<rt::TouchScroller>& scroller() const { return m_scroller; }

private:
    void onMove(rt::MouseEvent& event);
    void onDeck(rt::MouseEvent& event);
    void onSlideComplete(rt::Event& event);
    void onRow(rt::MouseEvent& event);
    void openDeck(const QString& index);
    void clearRows();

    std::shared_ptr<rt::SimpleButton> m_moveBtn;
    std::shared_ptr<rt::DisplayObject> m_arrowIcon;
    DeckContents m_decks;
    std::shared_ptr<rt::TextField> m_newTf, m_deckTf;
    std::shared_ptr<rt::Sprite> m_list;
    QList<std::shared_ptr<RowDeckInfo>> m_rows;
    double m_nextY = 0;
    bool m_isUp = false;
    std::shared_ptr<rt::TouchScroller> m_scroller;
    QString m_deckIndex = QStringLiteral("1");
    rt::TimerHandle m_openLater;
    std::shared_ptr<SentenceView> m_sentence;
    std::shared_ptr<korvane7::Slider> m_slider;
};

} // namespace zel
