#pragma once

#include "app/view/vComponent/SymbolView.h"

#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// The studied part of a sentence text stands in "(" and ")". Where the brackets are, in the text
// shown without them: [begin, end) of `shown`; begin < 0 when the text has no bracket.
struct BracketRange {
    int begin = -1;
    int end = -1;
    static BracketRange of(const QString& text);
};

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
