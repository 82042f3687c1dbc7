#pragma once

#include "app/model/vo/WordCardData.h"
#include "app/view/study/DeckContents.h"
#include "app/view/vComponent/SymbolView.h"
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

// One word of the deck contents list: the word, its pronunciation right after it, its meaning
// (left as drawn for new cards), its word class and the pin mark of a pinned card. Each form draws
// its own row; rows stand one row height apart.
class RowDeckInfo : public SymbolView {
public:
    static constexpr double HEIGHT = 112;
    static constexpr double HEIGHT_DESKTOP = 55.7;
    static double rowHeight();

    RowDeckInfo();
    void setData(const WordCardPtr& card, bool showMeaning = true);
    const WordCardPtr& data() const { return m_data; }

private:
    WordCardPtr m_data;
    std::shared_ptr<rt::TextField> m_engTf, m_dictionTf, m_korTf, m_wordClassTf;
    std::shared_ptr<rt::DisplayObject> m_pinMc;
};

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
