#pragma once

#include "app/view/kit/TimerSet.h"
#include "app/view/vComponent/SymbolView.h"
#include "runtime/core/Clock.h"
#include "runtime/display/Sprite.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// One row of the linking exercise: an English word (left) or a Korean meaning (right).
struct LinkData {
    static inline const QString LEFT = QStringLiteral("left");
    static inline const QString RIGHT = QStringLiteral("right");

    QString text;
    uint idx = 0;     // running number: word rows 0..n-1 from the top, meaning rows n..2n-1
    int me = 0;       // the pair the row belongs to
    int you = -1;     // idx of the row it is linked to, -1 while unlinked
    QString dir;
    uint showIdx = 0; // place in its column, from 1
    bool isRight = false;

    void setData(int pair, const QString& value, const QString& side) {
        me = pair;
        text = value;
        dir = side;
        isRight = side == RIGHT;
    }
};

// Where a form of the linking exercise draws: the row's symbol, the module's place on the card, the
// two columns' x, the gap between rows, and the fitting sizes of a word and of a meaning (the first
// from two lines on, each next while still over two).
struct LinkLayout {
    QString rowSymbol;
    QPointF moduleAt;
    double columnX[2];
    double rowGap;
    QList<int> wordSizes;
    QList<int> meaningSizes;
    bool showsCardPanel;
};

// A drawn row: `bg` (1 word, 2 meaning, 3 word selected, 4 meaning selected, 5 matched), the text
// in `engTf` (word) or `korTf` (meaning), and three diagnostic fields that stay hidden.
class RowLink : public SymbolView {
public:
    static inline const QString DEFAULT = QStringLiteral("default");
    static inline const QString SELECT = QStringLiteral("select");
    static inline const QString ANSWER = QStringLiteral("answer");

    explicit RowLink(const LinkLayout& layout);
    void setData(const LinkData& data);
    void setMode(const QString& mode);
    // Matched: the pair's look, no more taps.
    void correct();
    // Judged wrong: no more taps, the look stays.
    void incorrect();
    void dispose() override;

    LinkData& data() { return m_data; }
    const LinkData& data() const { return m_data; }
    const QString& mode() const { return m_mode; }
    bool isMatched() const;
    QString shownText() const;
    int bgFrame() const;
    std::shared_ptr<rt::TextField> tf() const { return m_tf; }

private:
    const LinkLayout& m_layout;
    LinkData m_data;
    QString m_mode = DEFAULT;
    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_korTf;
    std::shared_ptr<rt::TextField> m_tf;
};

// The two columns, each in its own random order; a tap on a word and then on a meaning links them
// and is judged at once. Reports by two bubbling events on itself: CORRECT (a CustomEvent whose
// data is the meaning row's shown text) and WRONG (plain). After a wrong link nothing takes a tap.
class LinkModule : public rt::Sprite {
public:
    static inline const QString CORRECT = QStringLiteral("Correct");
    static inline const QString WRONG = QStringLiteral("Wrong");
    static constexpr int MATCHED_LOOK_DELAY_MS = 500;

    explicit LinkModule(const LinkLayout& layout);
    // English and Korean texts of the same pairs, in the same order.
    void setData(const QStringList& engs, const QStringList& kors);
    void dispose();

    // Word rows first, then meaning rows, each in shown order.
    const QList<std::shared_ptr<RowLink>>& rows() const { return m_rows; }
    std::shared_ptr<RowLink> selected() const { return m_selected; }

private:
    void makeColumn(QList<LinkData> records, double x, uint& idx);
    void onTap(rt::Event& e);
    void judge(const std::shared_ptr<RowLink>& word, const std::shared_ptr<RowLink>& meaning);
    std::shared_ptr<RowLink> rowOf(const rt::Event& e) const;

    std::shared_ptr<rt::Sprite> m_container;
    QList<std::shared_ptr<RowLink>> m_rows;
    std::shared_ptr<RowLink> m_selected;
    TimerSet m_matchTimers;
    const LinkLayout& m_layout;
    bool m_disposed = false;
};

} // namespace zel
